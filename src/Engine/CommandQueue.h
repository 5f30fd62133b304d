#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

#include "Engine/UnitHandle.h"
#include "Engine/myPoint.h"
#include "framework/ServerFrameReader.h"
#include "platform/Geometry.h"

// The commands that enter one world: the game server's frames, a replay's due records, the
// player's taps and the computer opponents' orders. Every source puts its commands here and the
// world takes them in one fixed order, that of `Source`, each source's in arrival order but for
// the taps: one tap per take.
class CommandQueue {
 public:
  using ServerCommand = ServerFrameReader::Command;
  enum class Source { Server, Replay, Tap, Opponent };

  struct ServerFrame {
    ServerCommand command;
  };
  struct ReplayRecord {
    ServerCommand command;
  };
  struct ObjectTap {
    UnitHandle unit;
  };
  struct GroundTap {
    platform::Point stagePoint;
  };
  // An order an opponent gives one of its units.
  struct OpponentOrder {
    UnitHandle unit;
    UnitHandle target;
    int32_t code = 0;
    std::optional<myPoint> point;
  };
  using Command = std::variant<ServerFrame, ReplayRecord, ObjectTap, GroundTap, OpponentOrder>;

  void PushServer(const ServerCommand& command) { server_.push_back(command); }
  void PushReplay(const ServerCommand& command) { replay_.push_back(command); }
  void PushOpponent(const OpponentOrder& order) { opponent_.push_back(order); }
  // A tap waits for the next take; a later tap of the same kind replaces it.
  void HoldObjectTap(myUnit* unit);
  void HoldGroundTap(const platform::Point& stagePoint) { groundTap_ = stagePoint; }
  const std::optional<platform::Point>& groundTap() const { return groundTap_; }
  void DropTaps();

  // What waits of the sources from `first` to `last`, in the fixed order. One tap per take: a
  // tap on an object goes first and a held ground tap then waits for the next take.
  std::vector<Command> Take(Source first = Source::Server, Source last = Source::Opponent);
  bool empty() const;

 private:
  void takeTap(std::vector<Command>& taken);

  std::deque<ServerCommand> server_;
  std::deque<ServerCommand> replay_;
  UnitHandle objectTap_;
  std::optional<platform::Point> groundTap_;
  std::deque<OpponentOrder> opponent_;
};
