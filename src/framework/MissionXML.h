#pragma once

// The mission catalogue; for now only which campaign is active.
class MissionXML {
 public:
  // The active campaign: 1 and 2 name the first two, any other value the third slot.
  static inline int ID = 1;
};
