// The HUD's refresh, the tax slider's owner and the traffic switches.
#include "ui/ui_manager.h"

#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/platform/number_format.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "sim/resource_manager.h"
#include "sim/time_manager.h"
#include "traffic/ai_director.h"
#include "ui/hud_texts.h"

namespace game {

namespace {

// Copies the figures of the city record and the simulation onto the HUD's widgets, the texts and
// the bank icon on two timers and the day's progress on each Update. The tax rate flows the other
// way: the slider of the live instance, reached through the static current_, is its source, and
// the city record receives it. Widget handles are tested before use, so a HUD without some of them
// still refreshes the rest.
void Write(const engine::Handle<engine::Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace

float UIManager::GetVergi() {
  if (current_ && current_->VergiSlider) return current_->VergiSlider->value();
  return vergi_;
}

void UIManager::SetVergi(float v) {
  // Kept even without a slider: BuildTaxSlider asks GetVergi for its starting value, so a rate set
  // between scenes reaches the next slider.
  vergi_ = v;
  if (current_ && current_->VergiSlider) {
    current_->VergiSlider->SetValue(v);
    // Read back because the slider may have clamped v, so the fallback holds the rate really in
    // force.
    vergi_ = current_->VergiSlider->value();
  }
  // The saved rate follows the slider (the HUD would otherwise copy it a moment later).
  if (DataManager::PLAYER) DataManager::PLAYER->TaxRate = GetVergi();
}

void UIManager::Awake() { current_ = this; }

void UIManager::Start() {
  // Both callbacks capture this, so the timers are registered with this object as their owner.
  const engine::ObjectHandle owner = object().handle();
  engine().timers().Repeat(
      0, kTextsEvery, [this] { SetTexts(); }, owner, "SetTexts");
  engine().timers().Repeat(
      0, kBankEvery, [this] { CheckBank(); }, owner, "CheckBank");
  ShowSwitch(pedestrianButton, isSpawnPedestrian);
  ShowSwitch(carButton, isSpawnCar);
}

void UIManager::Update() {
  if (ElectionFill && DataManager::PLAYER)
    ElectionFill->fillAmount = DataManager::PLAYER->NormalTimer / TimeManager::DayLength;
}

void UIManager::OnDestroy() {
  // Another manager may already have taken over in its Awake; clearing without this test would cut
  // off the live one.
  if (current_ == this) current_ = nullptr;
}

void UIManager::SetTexts() {
  if (!DataManager::PLAYER) return;
  Player& city = *DataManager::PLAYER;
  using R = ResourceManager;
  city.TaxRate = GetVergi();
  Write(Home, HomeText(city.Population, city.Capacity));
  Write(Money, engine::FormatWhole(city.Money) + "$");
  Write(Power, SupplyText(R::PowerConsumption, city.Power));
  // The colour is set on each pass, not only on overload, so it returns to normal once supply
  // suffices again.
  if (Power)
    Power->color = SupplyOverloaded(R::PowerConsumption, city.Power) ? warningColor : normalColor;
  Write(Water, SupplyText(R::WaterConsumption, city.Water));
  if (Water)
    Water->color = SupplyOverloaded(R::WaterConsumption, city.Water) ? warningColor : normalColor;
  Write(Health, CoverageText(R::Health, city.Capacity));
  Write(Fire, CoverageText(R::Fire, city.Capacity));
  Write(Police, CoverageText(R::Police, city.Capacity));
  Write(happyText, CoverageText(R::Happiness, city.Capacity));
  Write(issizOrani, PercentFirst(R::Unemployment * 100));
  // Unemployment of 1 is passed on as 100 and still has the normal colour; only a value above it
  // warns.
  if (issizOrani) issizOrani->color = R::Unemployment > 1 ? warningColor : normalColor;
  Write(MoneyIncome, BalanceMarkup(R::MoneyIncome - R::MoneyExpense));
  Write(UsernameText, "Player" + engine().settings().Get("PlayerID"));
  Write(PopulationText, std::to_string(city.Population));
  Write(PopulationIncome, PopulationChangeMarkup(R::ChangeOnPopulation));
  const int face = FaceIndex(R::Happiness);
  // The cast also guards the lower end: a negative index would become a huge unsigned number and
  // fail the size test.
  if (emoji && std::size_t(face) < emojis.size()) emoji->sprite = emojis[std::size_t(face)];
}

void UIManager::CheckBank() {
  engine::SceneObject* icon = buildBankIcon.get();
  if (!DataManager::PLAYER || !icon) return;
  const bool bank = DataManager::PLAYER->Bank;
  if (bank == lastCheck) return;
  // When a first bank appears, bank is true and the icon still active, so it is hidden and
  // lastCheck becomes true; later calls return early until the flag changes again.
  if (icon->activeSelf() == bank) {  // shown with a bank, or hidden without one
    icon->SetActive(!bank);
    lastCheck = bank;
  }
}

void UIManager::SetPedestrians() {
  isSpawnPedestrian = !isSpawnPedestrian;
  // The director gets the flag already flipped, and the button is tinted from the same value, so
  // the two agree.
  if (AiDirector* ai = _ai.get()) ai->SetSpawnPedestrian(isSpawnPedestrian);
  ShowSwitch(pedestrianButton, isSpawnPedestrian);
}

void UIManager::SetCars() {
  isSpawnCar = !isSpawnCar;
  if (AiDirector* ai = _ai.get()) ai->SetSpawnCar(isSpawnCar);
  ShowSwitch(carButton, isSpawnCar);
}

void UIManager::ShowSwitch(const engine::Handle<engine::Button>& button, bool on) {
  if (!button) return;
  button->color = on ? engine::Color{0.2f, 0.45f, 0.85f, 1} : engine::Color{0.3f, 0.32f, 0.38f, 1};
  button->labelColor = on ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.45f};
}

}  // namespace game
