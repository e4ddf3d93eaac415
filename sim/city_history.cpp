// The city's history: sampling, and its file.
#include "sim/city_history.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "city/player.h"
#include "content/history_tuning.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace game {

// Keeps a bounded queue of city samples and turns it into JSON text and back. Record, Clear and
// Load change the shared Samples and raise Version; Save and WriteText only read what they are
// given. Load passes the text through ReadText, which builds a separate queue, so a damaged file
// never leaves a half-filled history. A row has no keys, so WriteText and ReadText must agree on
// the order of its three values.
void CityHistory::Record(const Player& city, float happiness) {
  // Happiness divides by the capacity, which can be 0 for a tick; JSON has no NaN.
  if (!std::isfinite(happiness)) happiness = 0;
  Samples.push_back({city.Population, city.Money, happiness});
  while (Samples.size() > content::kHistoryLength) Samples.pop_front();
  // A full queue keeps its size when a sample comes in, so the size cannot show a change; this
  // counter does.
  ++Version;
}

void CityHistory::Clear() {
  Samples.clear();
  ++Version;
}

std::string CityHistory::WriteText(const std::deque<HistorySample>& samples) {
  nlohmann::json rows = nlohmann::json::array();
  // Three numbers in braces become one JSON array: {120, 5000, 0.5} is written as [120,5000,0.5].
  for (const HistorySample& s : samples) rows.push_back({s.Population, s.Money, s.Happiness});
  return nlohmann::json{{"Samples", std::move(rows)}}.dump();
}

std::optional<std::deque<HistorySample>> CityHistory::ReadText(const std::string& text,
                                                               std::string& error) {
  if (text.size() > content::kHistoryFileMaxBytes) {
    error = "is too big";
    return std::nullopt;
  }
  // The last argument turns exceptions off, so a bad text comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "is not JSON";
    return std::nullopt;
  }
  const auto rows = doc.is_object() ? doc.find("Samples") : doc.end();
  if (rows == doc.end() || !rows->is_array()) {
    error = "has no \"Samples\" list";
    return std::nullopt;
  }
  std::deque<HistorySample> samples;
  for (const nlohmann::json& row : *rows) {
    const bool fits = row.is_array() && row.size() == 3 && row[0].is_number_integer() &&
                      row[1].is_number_integer() && row[2].is_number();
    const auto whole = [](const nlohmann::json& v) {
      // Unsigned values are compared as unsigned: read as int64, 18446744073709551615 would turn
      // into -1 and pass the range check below.
      if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(INT32_MAX);
      const auto n = v.get<std::int64_t>();
      return n >= INT32_MIN && n <= INT32_MAX;
    };
    // The order matters: get() throws on a value of the wrong type, so fits must be tested before
    // the values are read.
    if (!fits || !whole(row[0]) || !whole(row[1]) || !std::isfinite(row[2].get<double>())) {
      error = "has a sample that is not [population, money, happiness]";
      return std::nullopt;
    }
    samples.push_back(
        {row[0].get<std::int32_t>(), row[1].get<std::int32_t>(), row[2].get<float>()});
    // Trimming from the front keeps the newest rows of a long list, and the queue never holds more
    // than one row over the bound.
    if (samples.size() > content::kHistoryLength) samples.pop_front();
  }
  return samples;
}

void CityHistory::Load(const std::filesystem::path& file) {
  // Clearing first means each early return below leaves an empty history, not the one of the city
  // before.
  Clear();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  const auto size = std::filesystem::file_size(file, ec);
  std::string error = "cannot be read";
  std::optional<std::deque<HistorySample>> read;
  // When the size cannot be had, the read is still tried; if that fails too, the error keeps its
  // first text.
  if (!ec && size > content::kHistoryFileMaxBytes) {
    error = "is too big";  // not read into memory at all
  } else if (const auto text = engine::ReadFile(file)) {
    read = ReadText(*text, error);
  }
  if (!read) {
    engine::log::Warn("History file {} {}: the charts start empty", file.string(), error);
    return;
  }
  Samples = std::move(*read);
  ++Version;
}

bool CityHistory::Save(const std::filesystem::path& file) {
  if (engine::WriteFileAtomically(file, WriteText(Samples))) return true;
  engine::log::Error("Cannot write the city's history to {}", file.string());
  return false;
}

}  // namespace game
