// The game's components and how they refer to each other: one wiring used by the city scene,
// the command-script runs and the tests, so all three play the same game.
#pragma once

#include <memory>
#include <vector>

#include "construction/props_manager.h"
#include "city/catalogue_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/handle.h"

namespace engine {
class Engine;
}

namespace game {

class DataManager;
class StructureManager;
class ConstructionManager;
class RoadFixer;
class InputManager;
class AudioManager;
class UIManager;
class TimeManager;
class AiDirector;
class EventManager;
class BuildPanelUI;
class MoneyPanelUI;
class MapOverlay;
class ForecastPanel;
class HintsLine;
class AwayPanel;
class OrderUndo;

// What the components are made of: the catalogue, the templates and the sounds.
struct CityContent {
  CatalogueFile catalogue;  // road pieces are the variants of kind 0, level 0
  TemplatePtr sitePrefab;   // the construction-site marker with its countdown layout
  TemplatePtr fireEffect;   // shown on the needs panel of a burning building
  TemplatePtr placementCell;  // the footprint marker under the placement cursor
  TemplatePtr placementArrow;  // the arrows framing the footprint (none: no arrows)
  TemplatePtr coverageCircle;  // a service's reach on the ground (none: no circle)
  std::vector<Prop> propKinds;
  std::vector<engine::AudioClipPtr> effects;  // numbered sound effects 0..9
  // The traffic: walkers, ordinary cars, service vehicles by service index (3 unused).
  std::vector<TemplatePtr> walkers, cars, serviceVehicles;
  TemplatePtr routeDot;  // marks the road a service vehicle still has ahead
  engine::AudioClipPtr fireCrackle;           // heard over a burning building (none: silent)
};

struct CityWorld {
  engine::Handle<DataManager> dataManager;
  engine::Handle<StructureManager> structureManager;
  engine::Handle<ConstructionManager> constructionManager;
  engine::Handle<RoadFixer> roadFixer;
  engine::Handle<InputManager> inputManager;
  engine::Handle<PropsManager> propsManager;
  engine::Handle<AudioManager> audioManager;
  engine::Handle<UIManager> uiManager;
  engine::Handle<TimeManager> timeManager;
  engine::Handle<AiDirector> aiDirector;
  engine::Handle<EventManager> eventManager;
  engine::Handle<BuildPanelUI> buildPanelUI;
  engine::Handle<MoneyPanelUI> moneyPanelUI;
  engine::ObjectHandle hud;  // the HUD's root
  engine::Handle<MapOverlay> mapOverlay;
  engine::Handle<ForecastPanel> forecastPanel;
  engine::Handle<HintsLine> hintsLine;
  engine::Handle<AwayPanel> awayPanel;
  engine::Handle<OrderUndo> orderUndo;
};

// Creates the game's component objects. DataManager comes first, so each frame it reads the
// clock before the countdowns compare against it. The opening sequence runs at the next
// frame's start.
CityWorld WireCityWorld(engine::Engine& engine, const CityContent& content);

}  // namespace game
