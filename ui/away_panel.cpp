// The while-you-were-away panel: the saved city's jobs that finished while the game was
// closed, read from the save file before the restore completes them.
#include "ui/away_panel.h"

#include <algorithm>
#include <fmt/format.h>

#include "city/data_manager.h"
#include "city/save_file.h"
#include "city/structure_manager.h"
#include "content/control_icons.h"
#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_text.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "input/camera_jump.h"
#include "input/input_manager.h"
#include "input/panels/widget_kit.h"
#include "ui/guide_settings.h"
#include "ui/hud.h"

namespace game {

namespace {

using namespace widget_kit;
namespace style = content::ui_style;

// Turns the pending jobs of a save file into a list of finished ones and shows that list as a
// panel. BuildAwayPanel creates the AwayPanel component, parses the save, lets JobsFinishedBy pick
// the jobs and keeps them in the component's jobs. The widgets are built only after that, and only
// when the list has entries and the setting allows it. Each Show button holds an index into jobs,
// so the list must keep its order while the panel exists. The window handle stays empty when no
// panel is built, and the component's methods allow for that.
constexpr float kWidth = 600, kTitleHeight = 60, kLineHeight = 52, kFoot = 14;
constexpr float kFreeViewCentre = 0.73f;  // of the screen's width, right of the panel

// The variant's name from the catalogue, else the kind's, as the information panel has it.
std::string JobText(const AwayJob& job, const CityWorld& world) {
  const std::string& variant =
      world.structureManager->GetBuilding(job.kind, job.level, job.index).Name;
  const std::string& name =
      variant.empty() ? world.inputManager->names.at(std::size_t(job.kind)) : variant;
  // A floor number of 0 marks a new building, so floor 3 reads "name: floor 3 added" and floor 0
  // reads "name built".
  const std::string what =
      job.floor > 0 ? fmt::format("{}: floor {} added", name, job.floor) : fmt::format("{} built", name);
  return fmt::format("{} · {}", what, engine::FormatDateTime(job.finished));
}

}  // namespace

// Joins each construction record to its structure by anchor cell and by the state the structure is
// in. The saved city is only read, so the restore still finds every job pending.
std::vector<AwayJob> JobsFinishedBy(const Player& saved, TimePoint now) {
  std::vector<AwayJob> out;
  for (const Construction& c : saved.Constructions) {
    const auto finished = engine::ParseDateTime(c.FinishDate);
    // The optional is tested before it is read, so an unreadable date drops the job. A finish time
    // equal to now counts as finished.
    if (!finished || *finished > now) continue;
    // The cell alone does not settle the match: a floor job needs a structure marked katYukseltme,
    // a new building one marked construction. The first structure that fits is taken.
    const auto s = std::find_if(saved.Structures.begin(), saved.Structures.end(),
                                [&](const StructurePtr& s) {
                                  return s->anchorX() == c.xPosition && s->anchorZ() == c.zPosition &&
                                         (c.isFloor() ? s->katYukseltme : s->construction);
                                });
    if (s == saved.Structures.end()) continue;  // demolished while pending: nothing finishes
    // The saved KatSayisi does not yet include the pending floor, hence the + 1: a building saved
    // with 2 is listed with floor 3.
    out.push_back({{c.xPosition, c.zPosition}, c.Tur, c.Level, c.Index,
                   c.isFloor() ? (*s)->KatSayisi + 1 : 0, *finished});
  }
  return out;
}

// Only hides the window. The jobs stay, so Dump still lists them afterwards.
void AwayPanel::Close() {
  if (engine::SceneObject* w = window.get()) w->SetActive(false);
}

// Also false when no panel was ever built, because window is then empty.
bool AwayPanel::shown() const {
  const engine::SceneObject* w = window.get();
  return w && w->activeSelf();
}

bool AwayPanel::ShowJob(int line) {
  if (line < 0 || line >= std::min(int(jobs.size()), kMaxLines) || !input || !dataManager)
    return false;
  const AwayJob& job = jobs[std::size_t(line)];
  // Into the middle of the map's part that the panel leaves free, right of it.
  LookAtPoint(*input, dataManager->BuildingPosition(job.kind, job.level, job.index, job.cell),
              {kFreeViewCentre, 0.5f});
  return true;
}

// Lists every job, including those the panel only counts in its last line.
nlohmann::ordered_json AwayPanel::Dump() const {
  auto list = nlohmann::ordered_json::array();
  for (const AwayJob& job : jobs)
    list.push_back({{"kind", job.kind},
                    {"level", job.level},
                    {"floor", job.floor},
                    {"cell", {job.cell.x, job.cell.z}},
                    {"finished", engine::FormatDateTime(job.finished)}});
  return {{"shown", shown()}, {"jobs", std::move(list)}};
}

// Returns the component in every case, with or without a window, so callers can always ask it for
// shown() and Dump().
AwayPanel& BuildAwayPanel(engine::Engine& e, const CityWorld& world) {
  auto& away = e.scene().Create("AwayReport").AddComponent<AwayPanel>();
  away.input = world.inputManager;
  away.dataManager = world.dataManager;
  if (const auto text = engine::ReadFile(e.dataDir() / kSaveFileName)) {
    SaveFileRules rules;
    // The rules borrow the world's catalogue by pointer, so the structure manager must be in place
    // before this runs.
    rules.catalogue = &world.structureManager->StructureClasses;
    std::string error;
    std::vector<std::string> notes;
    // Unusable files are the restore's to report; here they simply list nothing.
    if (const auto saved = ReadSaveText(*text, rules, error, notes))
      away.jobs = JobsFinishedBy(*saved, e.clock().Now());
  }
  // Leaves after jobs is filled, so with the setting off Dump still reports what finished while
  // shown() is false.
  if (away.jobs.empty() || !GuideSettings::AwayReport(e.settings())) return away;

  const int lines = std::min(int(away.jobs.size()), AwayPanel::kMaxLines);
  const bool more = int(away.jobs.size()) > lines;
  // The summary line takes a full row: 3 jobs give 60 + 3 * 52 + 14 = 230, and 9 jobs give 60 + 7
  // * 52 + 14 = 438.
  const float height = kTitleHeight + float(lines + (more ? 1 : 0)) * kLineHeight + kFoot;
  engine::SceneObject& panel =
      Placed(e, "AwayPanel", nullptr, {0, 1}, {16, -(kHudRowTop + 132)}, {kWidth, height});
  AddPanelFace(panel);
  away.window = panel.handle();
  engine::Text& title = AddText(e, panel, "Title", "While you were away", 26, {0, 1}, {18, -8},
                                {kWidth - 90, 48}, engine::HAlign::Left);
  title.bold = true;
  // The buttons keep this raw pointer, so the component must live as long as they do.
  AwayPanel* a = &away;
  engine::Button& close =
      AddButton(e, panel, "CloseAway", "", {1, 1}, {-8, -8}, {56, 46}, [a] { a->Close(); });
  close.icon = content::CancelIcon();
  close.color = {0.3f, 0.33f, 0.4f, 1};
  for (int i = 0; i < lines; ++i) {
    const float y = -(kTitleHeight + float(i) * kLineHeight);
    AddText(e, panel, fmt::format("AwayLine{}", i + 1), JobText(away.jobs[std::size_t(i)], world), 20,
            {0, 1}, {18, y}, {kWidth - 170, kLineHeight}, engine::HAlign::Left)
        .color = style::kInk;
    // The index is captured by value and is the same one that picked the line's text, so the
    // button and its text refer to the same job. A height of 44 leaves 4 units free above and
    // below within the row.
    engine::Button& go = AddButton(e, panel, fmt::format("AwayShow{}", i + 1), "Show", {1, 1},
                                   {-14, y - 4}, {126, kLineHeight - 8}, [a, i] { a->ShowJob(i); });
    go.color = style::kPrimary;
    go.cornerRadius = 10;
  }
  // Takes the row after the last job: with 9 jobs it says "and 3 more" at -(60 + 6 * 52) = -372.
  if (more)
    AddText(e, panel, "AwayMore",
            fmt::format("and {} more", int(away.jobs.size()) - lines), 20, {0, 1},
            {18, -(kTitleHeight + float(lines) * kLineHeight)}, {kWidth - 36, kLineHeight},
            engine::HAlign::Left)
        .color = style::kMutedInk;
  return away;
}

}  // namespace game
