// The save file PlayerData.json: the city record as compact JSON in a fixed key order.
#include "city/save_file.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace game {

namespace {

using nlohmann::json;

// Appends JSON pieces to one growing buffer; the hot paths (keys, whole numbers) copy or
// convert directly instead of parsing a format string per value.
class SaveWriter {
 public:
  explicit SaveWriter(std::size_t expectedSize) { out_.reserve(expectedSize); }
  void Raw(std::string_view s) { out_.append(s); }
  // The text is appended unescaped, so it must bring its own quotes, colon and leading brace or
  // comma.
  void Key(std::string_view quotedKeyAndColon) { Raw(quotedKeyAndColon); }
  void Int(std::int64_t v) {
    const fmt::format_int digits(v);
    out_.append(digits.data(), digits.size());
  }
  void Bool(bool b) { Raw(b ? "true" : "false"); }
  // The shortest text that reads back to the same float. JSON has no NaN or infinity, and
  // one such text would make the whole file unreadable: `fallback` is written instead.
  void Float(float f, const char* name, float fallback) {
    if (!std::isfinite(f)) {
      engine::log::Warn("Save file: {} is {}; written as {}", name, f, fallback);
      f = fallback;
    }
    // Formatting the float itself keeps the text short: 0.1f becomes 0.1, whereas widening it to
    // double first would give 0.10000000149011612.
    fmt::format_to(std::back_inserter(out_), "{}", f);
  }
  // Strings go through the JSON library so every character is escaped correctly; bytes that
  // are not UTF-8 (a name from outside) become U+FFFD rather than an exception.
  void String(const std::string& s) {
    Raw(json(s).dump(-1, ' ', false, json::error_handler_t::replace));
  }
  void Ints(const std::vector<int>& v) {
    Raw("[");
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) Raw(",");
      Int(v[i]);
    }
    Raw("]");
  }
  // Hands the buffer over without copying it; the writer is finished after this call.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// The key spellings must match those in ReadStructure exactly, because the reader rejects a file
// that lacks one. Each comma is part of the key that follows it, so a new field placed first must
// take over the opening brace.
void WriteStructure(SaveWriter& w, const Structure& s) {
  w.Key("{\"y_rotation\":");
  w.Int(s.y_rotation);
  w.Key(",\"xPositions\":");
  w.Ints(s.xPositions);
  w.Key(",\"zPositions\":");
  w.Ints(s.zPositions);
  w.Key(",\"construction\":");
  w.Bool(s.construction);
  w.Key(",\"Level\":");
  w.Int(s.Level);
  w.Key(",\"Index\":");
  w.Int(s.Index);
  w.Key(",\"Tur\":");
  w.Int(s.Tur);
  w.Key(",\"resourceAmmount\":");
  w.Int(s.resourceAmmount);
  w.Key(",\"KatSayisi\":");
  w.Int(s.KatSayisi);
  w.Key(",\"katYukseltme\":");
  w.Bool(s.katYukseltme);
  w.Key(",\"needPolice\":");
  w.Bool(s.needPolice);
  w.Key(",\"needMedic\":");
  w.Bool(s.needMedic);
  w.Key(",\"needFireman\":");
  w.Bool(s.needFireman);
  w.Key(",\"needPark\":");
  w.Bool(s.needPark);
  w.Key(",\"needCollector\":");
  w.Bool(s.needCollector);
  w.Raw("}");
}

// The rotation key here is yRotation, while a structure uses y_rotation; ReadConstruction expects
// this spelling.
void WriteConstruction(SaveWriter& w, const Construction& c) {
  w.Key("{\"Tur\":");
  w.Int(c.Tur);
  w.Key(",\"Level\":");
  w.Int(c.Level);
  w.Key(",\"Index\":");
  w.Int(c.Index);
  w.Key(",\"yRotation\":");
  w.Int(c.yRotation);
  w.Key(",\"xPosition\":");
  w.Int(c.xPosition);
  w.Key(",\"zPosition\":");
  w.Int(c.zPosition);
  w.Key(",\"FinishDate\":");
  w.String(c.FinishDate);
  w.Key(",\"StartDate\":");
  w.String(c.StartDate);
  w.Raw("}");
}

void WriteProp(SaveWriter& w, const Props& p) {
  w.Key("{\"x\":");
  w.Int(p.x);
  w.Key(",\"z\":");
  w.Int(p.z);
  w.Key(",\"index\":");
  w.Int(p.index);
  w.Raw("}");
}

// The separator goes before every item except the first, so an empty list becomes [] and no
// trailing comma can appear.
template <class T, class F>
void WriteList(SaveWriter& w, const std::vector<T>& items, F writeOne) {
  w.Raw("[");
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) w.Raw(",");
    writeOne(w, items[i]);
  }
  w.Raw("]");
}

}  // namespace

// The size is only an estimate: 100 structures, 2 jobs and 50 props reserve 256 + 30000 + 280 +
// 1600 = 32136 bytes. Longer content still fits, at the price of another allocation.
std::string WriteSaveText(const Player& p) {
  // About 290 bytes a structure, 130 a job, 30 a prop: one allocation for the whole text.
  SaveWriter w(256 + p.Structures.size() * 300 + p.Constructions.size() * 140 +
               p.PropsList.size() * 32);
  w.Key("{\"Structures\":");
  // Each pointer is dereferenced, so Structures must not hold a null entry.
  WriteList(w, p.Structures, [](SaveWriter& o, const StructurePtr& s) { WriteStructure(o, *s); });
  w.Key(",\"Constructions\":");
  WriteList(w, p.Constructions, WriteConstruction);
  w.Key(",\"PlayerID\":");
  w.String(p.PlayerID);
  w.Key(",\"Props\":");
  WriteList(w, p.PropsList, WriteProp);
  w.Key(",\"Population\":");
  w.Int(p.Population);
  w.Key(",\"OyOrani\":");
  w.Float(p.OyOrani, "OyOrani", 0);
  w.Key(",\"LastSave\":");
  w.String(p.LastSave);
  w.Key(",\"DaysLeft\":");
  w.Int(p.DaysLeft);
  w.Key(",\"NormalTimer\":");
  w.Float(p.NormalTimer, "NormalTimer", 0);
  w.Key(",\"Money\":");
  w.Int(p.Money);
  w.Key(",\"Power\":");
  w.Int(p.Power);
  w.Key(",\"Water\":");
  w.Int(p.Water);
  w.Key(",\"Office\":");
  w.Int(p.Office);
  w.Key(",\"Capacity\":");
  w.Int(p.Capacity);
  w.Key(",\"TaxRate\":");
  w.Float(p.TaxRate, "TaxRate", kStartingTaxRate);
  w.Key(",\"Bank\":");
  w.Bool(p.Bank);
  w.Raw("}");
  return w.Take();
}

namespace {

// Reads typed fields out of one JSON object, remembering the first problem. Values it can
// replace with a sound one (floats out of range) are replaced and noted in `notes`.
class Fields {
 public:
  // The JSON object, the error text and the notes are held by reference or pointer and must
  // outlive this reader. After the first failure every later read leaves its target untouched, so
  // callers can list all their fields and test ok() once.
  Fields(const json& object, std::string where, std::string& error,
         std::vector<std::string>* notes = nullptr)
      : j_(object), where_(std::move(where)), error_(error), notes_(notes) {
    if (!j_.is_object()) Fail("is not an object");
  }
  bool ok() const { return ok_; }

  void Int(const char* key, std::int32_t& out, std::int32_t min = INT32_MIN,
           std::int32_t max = INT32_MAX) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number_integer()) return Fail(std::string(key) + " is not a whole number");
    // The parser stores non-negative numbers as unsigned, and comparing them as such stops huge
    // ones from wrapping: 18446744073709551615 read as signed would be -1 and could pass. This
    // branch does not test min, so min must be zero or less and max must not be negative.
    const bool fits = v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::uint64_t(max)
                                              : v->get<std::int64_t>() >= min &&
                                                    v->get<std::int64_t>() <= max;
    if (!fits) return Fail(fmt::format("{} is out of range ({} to {})", key, min, max));
    out = static_cast<std::int32_t>(v->get<std::int64_t>());
  }
  void Float(const char* key, float& out, float fallback) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) return Fail(std::string(key) + " is not a number");
    // Below this a double rounds to a finite float; beyond it the float would be infinite.
    constexpr double kFloatLimit = 0x1.ffffffp127;
    const double d = v->get<double>();
    // The limit is the midpoint between the largest float and 2^128. The midpoint itself would
    // round up to infinity, hence the strict comparison: 3.4e38 is kept, while 1e39 takes the
    // fallback.
    if (std::abs(d) < kFloatLimit) {
      out = static_cast<float>(d);
      return;
    }
    out = fallback;
    if (notes_) notes_->push_back(fmt::format("{} {} is out of range; using {}", key, d, fallback));
  }
  void Bool(const char* key, bool& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) return Fail(std::string(key) + " is not true or false");
    out = v->get<bool>();
  }
  void String(const char* key, std::string& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_string()) return Fail(std::string(key) + " is not a text");
    out = v->get<std::string>();
  }
  // Values are appended, so the caller must pass an empty vector. A bad element leaves the earlier
  // ones in it, which is harmless only because the caller then discards the record.
  void Ints(const char* key, std::vector<int>& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Fail(std::string(key) + " is not a list");
    for (const json& e : *v) {
      if (!e.is_number_integer()) return Fail(std::string(key) + " holds a non-integer");
      out.push_back(e.get<int>());
    }
  }
  // The returned pointer refers into the parsed document and is null after any failure, so ok()
  // must be checked before it is used.
  const json* Array(const char* key) {
    const json* v = Find(key);
    if (v && !v->is_array()) {
      Fail(std::string(key) + " is not a list");
      return nullptr;
    }
    return v;
  }
  void Fail(const std::string& what) {
    // Only the first problem is kept, as later ones are often its consequences. Inside a structure
    // the text reads like "structure 4: no Level"; for top-level fields, where where_ is empty,
    // just "no Money".
    if (ok_) error_ = where_.empty() ? what : where_ + ": " + what;
    ok_ = false;
  }

 private:
  // A missing key is a failure, not a default, so adding a field to the format makes older files
  // unreadable unless it is read differently. Keys nobody asks for are ignored.
  const json* Find(const char* key) {
    if (!ok_) return nullptr;
    auto it = j_.find(key);
    if (it == j_.end()) {
      Fail(std::string("no ") + key);
      return nullptr;
    }
    return &*it;
  }

  const json& j_;
  std::string where_;
  std::string& error_;
  std::vector<std::string>* notes_;
  bool ok_ = true;
};

// Bounds no file of this game goes beyond, which keep the economy's sums and products (a
// building's amount times its floors, the tax on every citizen, a price off the money) within
// 32 bits.
constexpr std::int32_t kMaxFloors = 100;
constexpr std::int32_t kMaxTotal = 10'000'000;  // citizens; power, water, jobs, homes
// A 32-bit integer ends at 2,147,483,647, so a balance at this bound can still grow by more than
// 1.1 billion before overflowing.
constexpr std::int32_t kMaxMoney = 1'000'000'000;

// Both upper bounds are inclusive because the grid has a spare row and column: with a map size of
// 32, cell 32 is accepted and 33 is not.
bool OnGrid(const SaveFileRules& r, int x, int z) {
  return x >= 0 && z >= 0 && x <= r.mapSizeX && z <= r.mapSizeZ;
}

bool ReadStructure(const json& j, std::size_t n, const SaveFileRules& rules, std::string& error,
                   StructurePtr& out) {
  Fields f(j, fmt::format("structure {}", n), error);
  // These are placeholders, since Structure has no default constructor; the reads below replace
  // them. The cell lists must start empty because Ints appends.
  Structure s({}, {}, 0, ResourceType::Road, 0, 0, 0, false);
  f.Int("y_rotation", s.y_rotation);
  f.Ints("xPositions", s.xPositions);
  f.Ints("zPositions", s.zPositions);
  f.Bool("construction", s.construction);
  f.Int("Level", s.Level);
  f.Int("Index", s.Index);
  f.Int("Tur", s.Tur);
  // The lower bound of -1 admits road cells, which carry that amount.
  f.Int("resourceAmmount", s.resourceAmmount, -1, kMaxResourceAmount);
  f.Int("KatSayisi", s.KatSayisi, 0, kMaxFloors);
  f.Bool("katYukseltme", s.katYukseltme);
  f.Bool("needPolice", s.needPolice);
  f.Bool("needMedic", s.needMedic);
  f.Bool("needFireman", s.needFireman);
  f.Bool("needPark", s.needPark);
  f.Bool("needCollector", s.needCollector);
  if (!f.ok()) return false;
  // Equal lengths must be established first, since the loop below uses one index for both lists.
  // Rejecting empty lists guarantees every loaded structure an anchor.
  if (s.xPositions.empty() || s.xPositions.size() != s.zPositions.size())
    f.Fail("its cell lists are empty or of unequal length");
  // Testing ok() in the loop condition ends it at the first bad cell, which is the one the message
  // names.
  for (std::size_t i = 0; f.ok() && i < s.xPositions.size(); ++i)
    if (!OnGrid(rules, s.xPositions[i], s.zPositions[i]))
      f.Fail(fmt::format("cell ({}, {}) is off the map", s.xPositions[i], s.zPositions[i]));
  if (f.ok() && rules.catalogue && !HasEntry(*rules.catalogue, s.Tur, s.Level, s.Index))
    f.Fail(fmt::format("the catalogue has no kind {} level {} variant {}", s.Tur, s.Level,
                       s.Index));
  if (!f.ok()) return false;
  // The shared record is created only after every check has passed, so on failure out keeps the
  // value it had.
  out = std::make_shared<Structure>(std::move(s));
  return true;
}

// On failure c may be partly filled, so the caller must discard it. The catalogue is consulted
// only once the cell has passed, which keeps the reported reason to a single one.
bool ReadConstruction(const json& j, std::size_t n, const SaveFileRules& rules,
                      std::string& error, Construction& c) {
  Fields f(j, fmt::format("construction {}", n), error);
  f.Int("Tur", c.Tur);
  f.Int("Level", c.Level);
  f.Int("Index", c.Index);
  f.Int("yRotation", c.yRotation);
  f.Int("xPosition", c.xPosition);
  f.Int("zPosition", c.zPosition);
  f.String("FinishDate", c.FinishDate);
  f.String("StartDate", c.StartDate);
  if (f.ok() && !OnGrid(rules, c.xPosition, c.zPosition)) f.Fail("its cell is off the map");
  if (f.ok() && rules.catalogue && !HasEntry(*rules.catalogue, c.Tur, c.Level, c.Index))
    f.Fail(fmt::format("the catalogue has no kind {} level {} variant {}", c.Tur, c.Level,
                       c.Index));
  // A date that does not parse is left to the restore, which finishes that job at once.
  return f.ok();
}

}  // namespace

std::optional<Player> ReadSaveText(std::string_view text, const SaveFileRules& rules,
                                   std::string& error, std::vector<std::string>& notes) {
  // The last argument turns exceptions off, so malformed text yields a discarded value to test
  // for. This document must stay alive while the array pointers taken from it below are in use.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  Player p;
  Fields f(doc, "", error, &notes);
  // The lists are only located here and their contents read later, so a problem in any top-level
  // field is reported before one inside a structure.
  const json* structures = f.Array("Structures");
  const json* constructions = f.Array("Constructions");
  f.String("PlayerID", p.PlayerID);
  const json* props = f.Array("Props");
  // The range is symmetric, so a negative total is accepted as long as its size stays within the
  // bound.
  f.Int("Population", p.Population, -kMaxTotal, kMaxTotal);
  f.Float("OyOrani", p.OyOrani, 0);
  f.String("LastSave", p.LastSave);
  f.Int("DaysLeft", p.DaysLeft, -kMaxTotal, kMaxTotal);  // counted down once a day
  f.Float("NormalTimer", p.NormalTimer, 0);
  f.Int("Money", p.Money, -kMaxMoney, kMaxMoney);
  f.Int("Power", p.Power, -kMaxTotal, kMaxTotal);
  f.Int("Water", p.Water, -kMaxTotal, kMaxTotal);
  f.Int("Office", p.Office, -kMaxTotal, kMaxTotal);
  f.Int("Capacity", p.Capacity, -kMaxTotal, kMaxTotal);
  f.Float("TaxRate", p.TaxRate, kStartingTaxRate);
  f.Bool("Bank", p.Bank);
  // Past this point all three list pointers are known to be non-null, which the loops below rely
  // on.
  if (!f.ok()) return std::nullopt;

  // One unusable structure rejects the whole city instead of being skipped, unlike a prop. Its
  // number in the message counts from zero.
  for (std::size_t i = 0; i < structures->size(); ++i) {
    StructurePtr s;
    if (!ReadStructure((*structures)[i], i, rules, error, s)) return std::nullopt;
    p.Structures.push_back(std::move(s));
  }
  for (std::size_t i = 0; i < constructions->size(); ++i) {
    Construction c;
    if (!ReadConstruction((*constructions)[i], i, rules, error, c)) return std::nullopt;
    p.Constructions.push_back(std::move(c));
  }
  // Each prop reports into its own text, so a bad one becomes a note and leaves error alone. For
  // example, a prop lacking its kind adds "skipped prop 7: no index" and the loop carries on.
  for (std::size_t i = 0; i < props->size(); ++i) {
    std::string why;
    Fields pf((*props)[i], fmt::format("prop {}", i), why);
    Props pr;
    pf.Int("x", pr.x);
    pf.Int("z", pr.z);
    pf.Int("index", pr.index);
    // Props must lie on the map proper, so the upper bounds are exclusive here: at map size 32, x
    // = 32 is refused for a prop although OnGrid allows it for a structure.
    if (pf.ok() && (pr.x < 0 || pr.z < 0 || pr.x >= rules.mapSizeX || pr.z >= rules.mapSizeZ))
      pf.Fail("its cell is off the map");
    if (pf.ok() && rules.propKinds > 0 && (pr.index < 0 || pr.index >= rules.propKinds))
      pf.Fail(fmt::format("there is no prop kind {}", pr.index));
    if (pf.ok())
      p.PropsList.push_back(pr);
    else
      notes.push_back("skipped " + why);
  }
  return p;
}

}  // namespace game
