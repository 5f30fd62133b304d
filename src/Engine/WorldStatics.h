#pragma once

// The world's half of the statics reset: everything the world and the services below it keep in
// statics, back at its start values. The interface's reset (Statics) runs it last; the world's
// own tests, which link no interface, call it alone.
class WorldStatics {
 public:
  static void ResetAll();
};
