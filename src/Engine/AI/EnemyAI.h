#pragma once

class myUnit;

// A computer opponent. For now it takes the world's calls only; its play comes with its own
// work.
class EnemyAI {
 public:
  virtual ~EnemyAI() = default;

  // One tick of the opponent.
  virtual void Update() {}
  virtual void AddUnitAI(myUnit* unit) {}
  virtual void DeleteAIUnit(myUnit* unit) {}
};
