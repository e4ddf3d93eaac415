// Need events and fires.
#include "sim/event_manager.h"

#include <algorithm>

namespace game {

void EventManager::RemoveFire(const Structure* str) {
  auto it = std::find_if(Fires.begin(), Fires.end(),
                         [&](const Fire& f) { return f.str.get() == str; });
  if (it != Fires.end()) Fires.erase(it);
}

}  // namespace game
