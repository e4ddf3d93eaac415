// The game's components and how they refer to each other.
#include "scenes/city_world.h"

#include "audio/audio_manager.h"
#include "construction/construction_manager.h"
#include "construction/road_fixer.h"
#include "city/construction_timer.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "content/controls.h"
#include "input/input_manager.h"
#include "input/panels/control_panels.h"
#include "sim/event_manager.h"
#include "sim/fire_sound.h"
#include "sim/resource_needs_panel.h"
#include "sim/time_manager.h"
#include "ui/budget_panel.h"
#include "ui/build_menu.h"
#include "traffic/ai_director.h"
#include "ui/away_panel.h"
#include "ui/forecast_panel.h"
#include "ui/hints_line.h"
#include "ui/hud.h"
#include "ui/map_overlay.h"
#include "ui/undo_button.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

// Builds a playable city by creating the component objects first and then filling in what each one
// refers to. WireCityWorld collects the handles in one CityWorld: most managers come first, then
// their templates, sounds and references, then the panels, and last the traffic director, the
// events and the guides. Make and WithComponent are its tools: one puts a component on a new scene
// object, the other adds one to a copy of a content template. A reference takes the handle as it
// is at that moment, so a component must be created before the line that passes it on.
template <class T>
engine::Handle<T> Make(engine::Engine& e, const char* name) {
  // The handle returned below pairs the object's own handle with the address of its component, so
  // the component is reached without a lookup by name.
  engine::SceneObject& o = e.scene().Create(name);
  return {o.handle(), &o.AddComponent<T>()};
}

// The content template with the game's own component on its root.
template <class T>
TemplatePtr WithComponent(const TemplatePtr& base, std::function<void(T&)> init = {}) {
  // Content that was left out stays left out: a null base gives a null template, not an empty one
  // with a component.
  if (!base) return nullptr;
  // The component goes on a copy, so the template object held by the content is not given it.
  auto t = std::make_shared<engine::ObjectTemplate>(*base);
  t->Add<T>(std::move(init));
  return t;
}

// Tuning is changed in content::controls; the input manager has the values before its panels are
// built.
void SetControlValues(InputManager& input) {
  namespace c = content::controls;
  input.groundMask = c::kGroundMask;
  input.placementMask = c::kPlacementMask;
  input.structureMask = c::kStructureMask;
  input.panSpeed = c::kPanSpeed;
  input.zoomSpeed = c::kZoomSpeed;
  input.wheelStep = c::kWheelStep;
  input.keyPanSpeed = c::kKeyPanSpeed;
  input.keyPanReferenceHeight = c::kKeyPanReferenceHeight;
  input.keyZoomSpeed = c::kKeyZoomSpeed;
  input.MinX = c::kMinX;
  input.MaxX = c::kMaxX;
  input.MinZ = c::kMinZ;
  input.MaxZ = c::kMaxZ;
  input.MinY = c::kMinY;
  input.MaxY = c::kMaxY;
  input.alfa = c::kMarkerAlpha;
}

}  // namespace

CityWorld WireCityWorld(engine::Engine& e, const CityContent& content) {
  CityWorld w;
  // All of these exist before any is wired, because they refer to each other both ways: the road
  // fixer needs the construction manager and the construction manager needs the road fixer, so no
  // order of creation alone would do.
  w.dataManager = Make<DataManager>(e, "DataManager");
  w.structureManager = Make<StructureManager>(e, "StructureManager");
  w.audioManager = Make<AudioManager>(e, "AudioManager");
  w.uiManager = Make<UIManager>(e, "UIManager");
  w.propsManager = Make<PropsManager>(e, "PropsManager");
  w.roadFixer = Make<RoadFixer>(e, "RoadFixer");
  w.constructionManager = Make<ConstructionManager>(e, "ConstructionManager");
  w.inputManager = Make<InputManager>(e, "InputManager");
  w.timeManager = Make<TimeManager>(e, "TimeManager");  // after DataManager: reads the city
  // After DataManager too: its first frame resends vehicles to the restored city's needs.
  w.eventManager = Make<EventManager>(e, "EventManager");

  w.structureManager->StructureClasses = content.catalogue.classes;
  const engine::AudioClipPtr crackle = content.fireCrackle;
  // Templates nest here: the clip goes into the fire effect and the fire effect into the needs
  // panel. The lambdas hold their own copies of the clip and the template, so they stay valid
  // after this function returns.
  const TemplatePtr fire = WithComponent<FireSound>(
      content.fireEffect, [crackle](FireSound& sound) { sound.clip = crackle; });
  w.structureManager->ResourcePanelPrefab = WithComponent<ResourceNeedsPanel>(
      content.catalogue.needsPanel, [fire](ResourceNeedsPanel& p) { p.FireFX = fire; });

  // The source sits on the audio manager's own object, so its handle is put together by hand in
  // the same form that Make returns.
  auto& source = w.audioManager->object().AddComponent<engine::AudioSource>();
  w.audioManager->Source = {w.audioManager->object().handle(), &source};
  w.audioManager->clips = content.effects;

  w.propsManager->PropTypes = content.propKinds;

  // The position of a variant decides its role: 0 straight, 1 dead end, 2 corner, 3 three-way, 4
  // four-way. A catalogue without kind 0, level 0 or all five variants throws std::out_of_range
  // here.
  const auto& pieces = content.catalogue.classes.at(0).Leveller.at(0).Binalar;
  w.roadFixer->roadStraight = pieces.at(0).prefab;
  w.roadFixer->deadEnd = pieces.at(1).prefab;
  w.roadFixer->corner = pieces.at(2).prefab;
  w.roadFixer->threeWay = pieces.at(3).prefab;
  w.roadFixer->fourWay = pieces.at(4).prefab;
  w.roadFixer->CM = w.constructionManager;

  // One template serves both the construction manager and the data manager, so a site carries the
  // same timer whichever of them places it.
  const TemplatePtr site = WithComponent<ConstructionTimer>(content.sitePrefab);
  auto& cm = *w.constructionManager;
  cm.structureManager = w.structureManager;
  cm.constructionPrefab = site;
  cm.roadFixer = w.roadFixer;
  cm.A_M = w.audioManager;
  cm.PM = w.propsManager;
  cm.dataManager = w.dataManager;

  auto& input = *w.inputManager;
  input.structureManager = w.structureManager;
  input.CM = w.constructionManager;
  input.A_M = w.audioManager;
  input.propsManager = w.propsManager;
  input.grid = content.placementCell;
  input.grids = e.scene().Create("PlacementMarkers", &input.object()).handle();
  SetControlValues(input);
  BuildControlPanels(e, input, {content.placementArrow, content.coverageCircle});
  // Each of these feeds a later one: the build menu goes into the HUD, and the HUD's root into the
  // map overlay and the forecast panel.
  w.buildPanelUI = BuildBuildMenu(e, input, w.structureManager);
  w.hud = BuildHud(e, *w.uiManager, input, w.buildPanelUI);
  w.mapOverlay = BuildMapOverlay(e, input, content.coverageCircle, *w.hud.get());
  w.forecastPanel = BuildForecastPanel(e, input, *w.hud.get());
  w.moneyPanelUI = BuildBudgetPanel(e, input, *w.uiManager);  // reads the HUD's slider

  auto& dm = *w.dataManager;
  dm.propsManager = w.propsManager;
  dm.A_M = w.audioManager;
  dm.structureManager = w.structureManager;
  dm.ConstructionPrefab = site;
  dm.uiManager = w.uiManager;

  w.timeManager->A_M = w.audioManager;

  // After the data manager, so its first frame starts from the restored city.
  w.aiDirector = Make<AiDirector>(e, "AiDirector");
  auto& ai = *w.aiDirector;
  ai.dataManager = w.dataManager;
  ai.pedestrianPrefabs = content.walkers;
  ai.carPrefabs = content.cars;
  ai.serviceCarPrefabs = content.serviceVehicles;
  ai.routeDot = content.routeDot;
  // Walkers and cars get separate parent objects, both children of the director's object.
  ai.PedestrianParent = e.scene().Create("Pedestrians", &ai.object()).handle();
  ai.CarParent = e.scene().Create("Cars", &ai.object()).handle();
  // The data and UI managers were wired before the director existed, so their references to it are
  // filled in here.
  dm.aidirector = w.aiDirector;
  w.uiManager->_ai = w.aiDirector;
  // Last: the traffic director must be wired before the events take it.
  auto& events = *w.eventManager;
  events.CM = w.constructionManager;
  events._AIdirector = dm.aidirector;
  events.dataManager = w.dataManager;
  // The guides, over the HUD and the panels made above.
  w.orderUndo = BuildUndoButton(e, w);
  HintsLine& hints = BuildHintsLine(e);
  // The builder returns the component itself; its object supplies the handle that CityWorld keeps.
  w.hintsLine = hints.object().GetHandle<HintsLine>();
  w.awayPanel = BuildAwayPanel(e, w).object().GetHandle<AwayPanel>();
  return w;
}

}  // namespace game
