// The tax slider's owner.
#include "ui/ui_manager.h"

#include "city/data_manager.h"

namespace game {

float UIManager::GetVergi() {
  if (current_ && current_->VergiSlider) return current_->VergiSlider->value();
  return vergi_;
}

void UIManager::SetVergi(float v) {
  vergi_ = v;
  if (current_ && current_->VergiSlider) {
    current_->VergiSlider->SetValue(v);
    vergi_ = current_->VergiSlider->value();
  }
  // The saved rate follows the slider (the HUD would otherwise copy it a moment later).
  if (DataManager::PLAYER) DataManager::PLAYER->TaxRate = GetVergi();
}

void UIManager::Awake() { current_ = this; }

void UIManager::OnDestroy() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace game
