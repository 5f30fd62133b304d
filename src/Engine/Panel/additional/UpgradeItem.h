#pragma once

#include "Engine/Panel/additional/ProductionItem.h"

// The upgrade card of a castle: the picture of the next upgrade, chosen by the local side's
// technology bits when the card is made, and the castle's own price. A press queues the castle's
// own type code at the castle (paid in shares every two seconds), puts the castle into its
// upgrade state and runs `callback`; the queue runs it again when the upgrade is paid. No sound.
//
//   auto tile = std::make_shared<UpgradeItem>(castle, castle->toString(), 0, redraw);
class UpgradeItem : public ProductionItem {
 public:
  static constexpr int32_t HumansBit = 0x01000000;

  // `level` is not used: the bits are read from the ledger.
  UpgradeItem(myUnit* castle, int32_t castleCode, int32_t level, Callback callback);
  const char* typeName() const override { return "UpgradeItem"; }

  // The local side's technology bits when the card was made.
  int32_t Level;

 protected:
  void CreateBody() override;
  void Click() override;
};
