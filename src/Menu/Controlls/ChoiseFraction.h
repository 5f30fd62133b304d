#pragma once

#include <functional>
#include <memory>

#include "Menu/Controlls/myControlsOption.h"
#include "platform/Event.h"
#include "platform/Radio.h"
#include "platform/Sprite.h"
#include "platform/ToggleGroup.h"

// Two radios, "Humans" and "Necromants", bound to WARWorld::Fraction: the current faction is
// preselected and a choice stores the new one before any added listener hears of it.
class ChoiseFraction : public platform::Sprite {
 public:
  ChoiseFraction();
  ~ChoiseFraction() override;

  // Runs after the chooser has stored the new faction.
  void addChangeEvent(std::function<void(platform::Event&)> listener);
  bool enabled() const;
  void setEnabled(bool enabled);

  platform::Radio& humans() { return *humans_; }
  platform::Radio& necromants() { return *necromants_; }
  platform::ToggleGroup& group() { return *group_; }

  void dispose() override;
  const char* typeName() const override { return "ChoiseFraction"; }

 private:
  void onChange();

  std::unique_ptr<platform::ToggleGroup> group_ = std::make_unique<platform::ToggleGroup>();
  myControlsOption::DisposalList disposal_;
  std::shared_ptr<platform::Radio> humans_;
  std::shared_ptr<platform::Radio> necromants_;
};
