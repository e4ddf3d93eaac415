// Elections: the term length in days. The vote count itself comes with the calendar.
#pragma once

namespace game {

class ElectionManager {
 public:
  static inline int ElectionEveryXday = 5;
};

}  // namespace game
