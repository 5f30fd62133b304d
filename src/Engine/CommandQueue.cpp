/*
 * Gathers the commands of four sources and hands them out as one list. Take checks each source
 * against the asked range, moves what waits into the list and empties that queue; sources outside
 * the range keep theirs.
 */
#include "Engine/CommandQueue.h"

#include "Engine/myUnit.h"

namespace {

// Relies on the declaration order of Source; a range whose first lies after its last takes
// nothing.
bool within(CommandQueue::Source source, CommandQueue::Source first, CommandQueue::Source last) {
  return source >= first && source <= last;
}

}  // namespace

void CommandQueue::HoldObjectTap(myUnit* unit) {
  objectTap_ = unit;
}

void CommandQueue::DropTaps() {
  objectTap_ = nullptr;
  groundTap_.reset();
}

std::vector<CommandQueue::Command> CommandQueue::Take(Source first, Source last) {
  std::vector<Command> taken;
  if (within(Source::Server, first, last)) {
    for (const ServerCommand& command : server_) taken.emplace_back(ServerFrame{command});
    server_.clear();
  }
  if (within(Source::Replay, first, last)) {
    for (const ServerCommand& command : replay_) taken.emplace_back(ReplayRecord{command});
    replay_.clear();
  }
  if (within(Source::Tap, first, last)) takeTap(taken);
  if (within(Source::Opponent, first, last)) {
    for (const OpponentOrder& order : opponent_) taken.emplace_back(order);
    opponent_.clear();
  }
  return taken;
}

void CommandQueue::takeTap(std::vector<Command>& taken) {
  // A tapped object that has died since counts as no tap, as it always has.
  if (myUnit* unit = objectTap_.get()) {
    taken.emplace_back(ObjectTap{unit});
  } else if (groundTap_) {
    taken.emplace_back(GroundTap{*groundTap_});
    groundTap_.reset();
  }
  // Cleared in either case, so a dead unit's handle does not linger, while an untaken ground tap
  // stays held.
  objectTap_ = nullptr;
}

bool CommandQueue::empty() const {
  return server_.empty() && replay_.empty() && !objectTap_.get() && !groundTap_ &&
         opponent_.empty();
}
