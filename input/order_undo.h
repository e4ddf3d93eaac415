// Taking back a mis-tapped order: for 10 seconds after the confirm button the undo button
// removes the road cell or the construction site the order made, with its whole price back.
#pragma once

#include <array>
#include <vector>

#include "city/construction.h"
#include "city/grid_pos.h"
#include "city/structure.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Button;
}

namespace game {

class ConstructionManager;
class AudioManager;

class OrderUndo : public engine::Component {
 public:
  static constexpr double kSeconds = 10;  // wall-clock seconds an order can be taken back

  engine::Handle<ConstructionManager> CM;
  engine::Handle<AudioManager> A_M;
  engine::Handle<engine::Button> button;  // shown, with the seconds left, while one can

  // Called by the confirm button after the price is paid and just before the order changes
  // the cells: `pos` the anchor in world units, `price` what was paid.
  void Remember(bool isRoad, GridPos pos, int kind, int level, int price);
  // The undo button: takes back the latest order still in time and still pending (a building
  // that is finished, demolished or burnt is not), refunds what it cost and saves; otherwise
  // plays the refusal sound and changes nothing.
  bool Undo();
  // Of the latest order that can be taken back; 0 when none can.
  double SecondsLeft() const;

  void Update() override;  // forgets orders out of time, shows the button

 private:
  // A road beside a new road cell, as it was before the order re-tiled it.
  struct RoadBeside {
    GridPos cell;
    int piece = 0, yaw = 0;
    std::array<bool, 4> roads{};  // its own road neighbours then
  };
  struct Order {
    GridPos cell;  // the anchor cell
    bool road = false;
    int kind = 0, level = 0, price = 0;
    TimePoint at;
    std::vector<RoadBeside> beside;  // roads only
  };

  StructurePtr Ordered(const Order& o) const;  // what the order made, when still undoable
  bool Undoable(const Order& o) const;
  void RestoreRoadsBeside(const Order& o);
  void Forget();  // drops the orders out of time or gone, newest kept last

  std::vector<Order> orders_;  // oldest first
};

}  // namespace game
