// The simulation's part of the `dump FILE` view.
#include "sim/sim_dump.h"

#include "city/data_manager.h"
#include "sim/burn_notes.h"
#include "sim/city_history.h"
#include "sim/election_manager.h"
#include "sim/event_manager.h"
#include "sim/resource_manager.h"
#include "sim/time_manager.h"

namespace game {

// Writes the simulation's state into `out` as JSON sections, reading the shared statics, the
// current city and the time manager without changing them. Either the city or `time` may be
// absent; their fields then become null while the keys stay, so a reader finds the same layout
// each time. Lists are built in local arrays first and then moved into place.
void DumpSimulation(nlohmann::ordered_json& out, const TimeManager* time) {
  using R = ResourceManager;
  const Player* city = DataManager::PLAYER.get();
  out["resources"] = {{"WaterConsumption", R::WaterConsumption},
                      {"PowerConsumption", R::PowerConsumption},
                      {"Unemployment", R::Unemployment},
                      {"MoneyIncome", R::MoneyIncome},
                      {"MoneyExpense", R::MoneyExpense},
                      {"Happiness", R::Happiness},
                      {"Health", R::Health},
                      {"Fire", R::Fire},
                      {"Police", R::Police},
                      {"ExpensesList", R::ExpensesList},
                      {"ChangeOnPopulation", R::ChangeOnPopulation},
                      {"Expenses", R::Expenses}};
  // Wrapping the value in ordered_json gives both arms of the conditional a common type, with
  // nullptr turning into JSON null. Raining is static, so it needs no `time`.
  out["time"] = {{"NormalTimer", city ? nlohmann::ordered_json(city->NormalTimer) : nullptr},
                 {"Night", time ? nlohmann::ordered_json(time->Night) : nullptr},
                 {"Raining", TimeManager::Raining},
                 {"RainTimer", time ? nlohmann::ordered_json(time->RainTimer) : nullptr}};
  out["election"] = {{"Samples", ElectionManager::Samples},
                     {"OyOrani", city ? nlohmann::ordered_json(city->OyOrani) : nullptr},
                     {"DaysLeft", city ? nlohmann::ordered_json(city->DaysLeft) : nullptr}};
  // Made an array explicitly, so that no fires reads as [] and not null.
  nlohmann::ordered_json fires = nlohmann::ordered_json::array();
  // A record without a building has no cell to report and is skipped before the pointer is used.
  for (const Fire& f : EventManager::Fires)
    if (f.str) fires.push_back({{"cell", {f.str->anchorX(), f.str->anchorZ()}}, {"t", f.t}});
  out["fires"] = std::move(fires);
  nlohmann::ordered_json burnt = nlohmann::ordered_json::array();
  for (const auto& [cell, reason] : BurnNotes::ByCell)
    if (BurnNotes::At({cell.first, cell.second}))
      burnt.push_back({{"cell", {cell.first, cell.second}}, {"reason", BurnNoteText(reason)}});
  out["burnt"] = std::move(burnt);
  nlohmann::ordered_json last;  // null while the history is empty
  // back() on an empty container is undefined, hence the test first.
  if (!CityHistory::Samples.empty()) {
    const HistorySample& s = CityHistory::Samples.back();
    last = {{"Population", s.Population}, {"Money", s.Money}, {"Happiness", s.Happiness}};
  }
  out["history"] = {{"Samples", CityHistory::Samples.size()}, {"Last", std::move(last)}};
}

}  // namespace game
