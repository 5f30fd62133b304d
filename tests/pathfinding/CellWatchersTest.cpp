/*
 * Runs the same sequences of subscriptions, removals, stops and nested passes against CellWatchers
 * and against a plain vector list, and requires both to tell the same units in the same order. A
 * Crowd supplies the units, keeps their tickets and watching flags, and drives either list through
 * the same templates. Tellings are gathered as a string of unit letters, with brackets around
 * passes, and compared as text. Hand-written cases come first, then seeded random runs; the last
 * tests call CellWatchers directly to pin down stale tickets, wrapping serials and removal by
 * owner.
 */
#include "pathfinding/CellWatchers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/myUnit.h"

namespace {

using Ticket = CellWatchers::Ticket;

using Watcher = CellWatchers::Watcher;

// The list as a plain vector, searched and erased, told from a copy: what the watchers of a cell
// were when a watcher that stopped left every cell at once.
class PlainWatchers {
 public:
  Ticket add(Watcher& watcher) {
    entries_.push_back({&watcher, next_});
    // The serial alone identifies an entry here, so the slot is a plain 0 that remove does not
    // read. A watcher that subscribes twice gets two entries with different serials.
    return {next_++, 0};
  }
  void remove(Ticket ticket) {
    std::erase_if(entries_, [ticket](const Entry& entry) { return entry.serial == ticket.serial; });
  }
  template <typename Notice>
  void notifyEach(Notice notice) {
    // The pass walks a copy because a notice may add to or erase from entries_, which would
    // invalidate an iterator into it. The copy also settles who can be told: a watcher first added
    // during the pass waits for the next one.
    std::vector<Watcher*> present;
    for (const Entry& entry : entries_) present.push_back(entry.watcher);
    for (Watcher* watcher : present) {
      // Presence is looked up by watcher, not by serial, so one remaining entry keeps all turns of
      // that watcher in the copy. With a, c, b listed, if a removes c and adds it again, entries_
      // becomes a, b, c, yet c is still told second.
      if (std::any_of(entries_.begin(), entries_.end(),
                      [watcher](const Entry& entry) { return entry.watcher == watcher; }))
        notice(*watcher->unit);
    }
  }
  std::vector<myUnit*> units() const {
    std::vector<myUnit*> listed;
    for (const Entry& entry : entries_) listed.push_back(entry.watcher->unit);
    return listed;
  }

 private:
  struct Entry {
    Watcher* watcher;
    uint64_t serial;
  };
  std::vector<Entry> entries_;
  uint64_t next_ = 0;
};

// A few units with one-letter names, each with its watcher record and the tickets it holds in
// one list, oldest first. A watcher that stopped leaves the list when it subscribes again, as a
// unit's watch does; the plain list is left at once.
class Crowd {
 public:
  explicit Crowd(int count) {
    for (int i = 0; i < count; ++i) {
      units_.push_back(std::make_unique<myUnit>(0, 0, 0, 0, 10, 10, 2));
      units_.back()->setName(std::string(1, static_cast<char>('a' + i)));
      watchers_.push_back({units_.back().get(), false});
    }
  }
  myUnit& unit(char name) { return *units_[index(name)]; }
  int count() const { return static_cast<int>(units_.size()); }

  template <class List>
  void add(List& list, char name) {
    Watcher& watcher = watchers_[index(name)];
    // A stopped watcher may still have old entries in a CellWatchers list. They must go before the
    // flag is raised again, or they would count as live beside the new one: a, c, b with c stopped
    // and back has to read a, b, c.
    if (!watcher.watching) {
      leave(list, name);
      watcher.watching = true;
    }
    tickets_[name].push_back(list.add(watcher));
  }
  // Removes the oldest subscription of the unit; one without any changes nothing.
  template <class List>
  void remove(List& list, char name) {
    // Which ticket goes decides the order that is left: from a, b, c, b, removing the oldest b
    // leaves a, c, b, while removing the newer one would leave a, b, c.
    std::vector<Ticket>& held = tickets_[name];
    if (held.empty()) return;
    list.remove(held.front());
    held.erase(held.begin());
  }
  template <class List>
  void stop(List& list, char name) {
    watchers_[index(name)].watching = false;
    // For CellWatchers only the flag changes, and the tickets stay held until the next add clears
    // them or remove hands them in one at a time. The plain list does not look at the flag, so its
    // entries are taken out here.
    if constexpr (std::is_same_v<List, PlainWatchers>) leave(list, name);
  }

 private:
  // Expects a letter of this crowd: with five units, 'a' to 'e' give 0 to 4.
  static std::size_t index(char name) { return static_cast<std::size_t>(name - 'a'); }
  template <class List>
  void leave(List& list, char name) {
    for (Ticket ticket : tickets_[name]) list.remove(ticket);
    tickets_[name].clear();
  }

  // Held by pointer so that the units stay put while the vector grows; watchers_ keeps their raw
  // addresses from the constructor on.
  std::vector<std::unique_ptr<myUnit>> units_;
  // Filled in the constructor and not resized afterwards, because the plain list stores the
  // addresses of these records.
  std::vector<Watcher> watchers_;
  std::map<char, std::vector<Ticket>> tickets_;
};

template <class List>
std::string names(const List& list) {
  std::string text;
  for (const myUnit* unit : list.units()) text += unit->name();
  return text;
}

// What a receiver does when it is told: "+x" subscribes x, "-x" removes x's oldest subscription,
// "~x" stops x's watch, "!" starts a pass of its own on the same list.
struct NoticeCase {
  const char* name;
  const char* start;
  std::map<char, std::vector<std::string>> reactions;
  // The letters in the order of telling, with an inner pass in round brackets; `after` is the list
  // read front to back once the outer pass is over.
  const char* told;
  const char* after;
};

// GoogleTest calls this to show the parameter in its messages, in place of a dump of its bytes.
void PrintTo(const NoticeCase& c, std::ostream* out) {
  *out << c.name;
}

template <class List>
std::string toldIn(const NoticeCase& c, List& list, Crowd& crowd) {
  for (const char* name = c.start; *name; ++name) crowd.add(list, *name);
  std::string told;
  // A unit reacts only the first time it is told. The mark is set before its steps run, since a
  // receiver with "!" is told again by its own inner pass and would otherwise start passes without
  // end.
  std::map<char, bool> reacted;
  std::function<void(myUnit&)> notice = [&](myUnit& unit) {
    const char name = unit.name()[0];
    told += name;
    auto found = c.reactions.find(name);
    if (found == c.reactions.end() || reacted[name]) return;
    reacted[name] = true;
    for (const std::string& step : found->second) {
      if (step == "!") {
        told += '(';
        list.notifyEach(notice);
        told += ')';
      } else if (step[0] == '+') {
        crowd.add(list, step[1]);
      } else if (step[0] == '~') {
        crowd.stop(list, step[1]);
      } else {
        crowd.remove(list, step[1]);
      }
    }
  };
  list.notifyEach(notice);
  return told;
}

class CellWatchersNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(CellWatchersNoticeTest, TellsAsThePlainListDid) {
  const NoticeCase& c = GetParam();
  // Each list needs a crowd of its own: the watching flags and tickets record what happened in one
  // list and would mislead the other.
  Crowd crowd(5), plainCrowd(5);
  CellWatchers list;
  PlainWatchers plain;
  EXPECT_EQ(toldIn(c, list, crowd), c.told);
  EXPECT_EQ(names(list), c.after);
  EXPECT_EQ(toldIn(c, plain, plainCrowd), c.told);
  EXPECT_EQ(names(plain), c.after);
}

// In InnerPassPassesOverOneGoneBeforeIt, a removes d, then b adds d back, removes c and starts a
// pass over a, b, d, giving "(abd)". The outer pass then resumes with its own c, which is gone,
// and d, which is listed again, so a last "d" follows.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CellWatchersNoticeTest,
    ::testing::Values(
        NoticeCase{"InOrderOfSubscription", "abc", {}, "abc", "abc"},
        NoticeCase{"TwiceSubscribedIsToldTwice", "abab", {}, "abab", "abab"},
        NoticeCase{"LeaverIsNotTold", "abc", {{'a', {"-c"}}}, "ab", "ab"},
        NoticeCase{"NewcomerWaitsForTheNextPass", "ab", {{'a', {"+c", "+a"}}}, "ab", "abca"},
        NoticeCase{"ReceiverLeavingItselfLetsTheOthersOn", "abc", {{'b', {"-b"}}}, "abc", "ac"},
        NoticeCase{"LeftAndBackIsToldAtItsOldTurn", "acb", {{'a', {"-c", "+c"}}}, "acb", "abc"},
        NoticeCase{"LeavingOnceOfTwiceKeepsBothTurns", "abcb", {{'a', {"-b"}}}, "abcb", "acb"},
        NoticeCase{"LeavingTwiceOfTwiceLosesBoth", "abcb", {{'a', {"-b", "-b"}}}, "ac", "ac"},
        NoticeCase{"InnerPassTellsWhoIsListedAtItsStart",
                   "abcd",
                   {{'b', {"-c", "+e", "!"}}, {'e', {"-d"}}},
                   "ab(abde)",
                   "abe"},
        NoticeCase{"InnerPassPassesOverOneGoneBeforeIt",
                   "abcd",
                   {{'a', {"-d"}}, {'b', {"+d", "-c", "!"}}},
                   "ab(abd)d",
                   "abd"},
        NoticeCase{"OuterPassGoesOnAfterTheInnerOne",
                   "abc",
                   {{'a', {"!"}}, {'c', {"-a", "-b"}}},
                   "a(abc)c",
                   "c"},
        NoticeCase{"StoppedIsNotTold", "abc", {{'a', {"~c"}}}, "ab", "ab"},
        NoticeCase{"StoppedAndBackIsToldAtItsOldTurn", "acb", {{'a', {"~c", "+c"}}}, "acb", "abc"},
        NoticeCase{"StoppingReceiverLosesItsLaterTurn", "abcb", {{'b', {"~b"}}}, "abc", "ac"},
        NoticeCase{"StoppedInAnInnerPass", "abc", {{'a', {"!"}}, {'b', {"~c"}}}, "a(ab)b", "ab"},
        NoticeCase{"StoppedAndBackBeforeAnInnerPass",
                   "abcd",
                   {{'a', {"~d"}}, {'b', {"+d", "!"}}},
                   "ab(abcd)cd",
                   "abcd"}),
    [](const auto& info) { return std::string(info.param.name); });

// Random subscriptions, leaves and passes, with receivers that subscribe, leave, come back and
// start passes of their own: the list tells and keeps what the plain list tells and keeps.
TEST(CellWatchersTest, RandomSequencesTellAsThePlainListDid) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto run = [seed](auto& list, Crowd& crowd) {
      // Both runs start from the same seed and draw from it inside the notices too. Once the lists
      // tell a different number of units, the later draws shift as well, so a difference tends to
      // spread through the rest of the log.
      std::mt19937 random(seed);
      const auto anyone = [&] { return static_cast<char>('a' + random() % crowd.count()); };
      std::string log;
      int depth = 0;
      std::function<void(myUnit&)> notice = [&](myUnit& unit) {
        log += unit.name();
        for (uint32_t steps = random() % 3; steps > 0; --steps) {
          switch (random() % 9) {
            case 0:
            case 1:
              crowd.add(list, anyone());
              break;
            case 2:
              // Leaves and comes back within one notice, which exercises the rule that a returning
              // unit keeps its old turn in the running pass.
              crowd.remove(list, unit.name()[0]);
              crowd.add(list, unit.name()[0]);
              break;
            case 3:
              crowd.stop(list, anyone());
              break;
            case 4:
              // Limits inner passes to two levels below the outer one, as each notice could
              // otherwise open another. At the limit the step does nothing, but its draw is
              // already spent, equally in both runs.
              if (depth < 2) {
                ++depth;
                log += '(';
                list.notifyEach(notice);
                log += ')';
                --depth;
              }
              break;
            // Four of the nine draws remove and only two add, which keeps the list from growing
            // while passes run.
            default:
              crowd.remove(list, anyone());
              break;
          }
        }
      };
      for (int step = 0; step < 300; ++step) {
        switch (random() % 7) {
          case 0:
          case 1:
            crowd.add(list, anyone());
            break;
          case 2:
          case 3:
            crowd.remove(list, anyone());
            break;
          case 4:
            crowd.stop(list, anyone());
            break;
          default:
            log += '[';
            list.notifyEach(notice);
            // The members are logged after each pass, so entries that differ without having
            // changed who was told still show up.
            log += ']' + names(list);
            break;
        }
      }
      return log;
    };
    Crowd crowd(7), plainCrowd(7);
    CellWatchers list;
    PlainWatchers plain;
    const std::string told = run(list, crowd);
    ASSERT_EQ(told, run(plain, plainCrowd));
    EXPECT_EQ(names(list), names(plain));
  }
}

TEST(CellWatchersTest, RemovedAndUnknownTicketsChangeNothing) {
  Crowd crowd(2);
  Watcher a{&crowd.unit('a'), true}, b{&crowd.unit('b'), true};
  CellWatchers list;
  const Ticket first = list.add(a);
  const Ticket second = list.add(b);
  list.remove(first);
  list.remove(first);
  // The slot is a real one but the serial was not given out, so b must stay: a slot alone does not
  // identify an entry.
  list.remove({second.serial + 100, second.slot});
  EXPECT_EQ(names(list), "b");
  const Ticket again = list.add(a);
  EXPECT_NE(again.serial, first.serial) << "a ticket is never given twice";
  list.remove(first);
  EXPECT_EQ(names(list), "ba");
}

// Serials wrap after a long game: the entries no longer rise along the list, and one that moved
// towards the front is still found and removed, and the rest are told in order.
TEST(CellWatchersTest, AfterTheSerialsWrapAMovedEntryIsStillRemoved) {
  Crowd crowd(6);
  std::vector<Watcher> watchers;
  // All records are in place before the first is handed to the list, because a growing vector may
  // move them.
  for (char name = 'a'; name <= 'f'; ++name) watchers.push_back({&crowd.unit(name), true});
  // The argument is the first serial to give out, so the five tickets carry kSerials - 3, kSerials
  // - 2, kSerials - 1, 0 and 1.
  CellWatchers list(CellWatchers::kSerials - 3);
  std::vector<Ticket> tickets;
  for (int i = 0; i < 5; ++i) tickets.push_back(list.add(watchers[i]));
  EXPECT_EQ(tickets[2].serial, CellWatchers::kSerials - 1);
  EXPECT_EQ(tickets[3].serial, 0u) << "the serials wrap";
  list.remove(tickets[0]);
  list.remove(tickets[1]);
  std::string told;
  list.notifyEach([&told](myUnit& unit) { told += unit.name(); });
  EXPECT_EQ(told, "cde");
  list.add(watchers[5]);
  // c was third when it got this ticket and now stands first, with smaller serials behind it, so
  // neither its old position nor a search that relies on rising serials would find it.
  list.remove(tickets[2], &watchers[2]);
  EXPECT_EQ(names(list), "def");
}

TEST(CellWatchersTest, ATicketWithItsOwnerTakesOnlyThatOwnersEntry) {
  Crowd crowd(2);
  Watcher a{&crowd.unit('a'), true}, b{&crowd.unit('b'), true};
  CellWatchers list;
  const Ticket first = list.add(a);
  list.add(b);
  // The ticket is valid but belongs to a, so naming b as the owner must leave both entries alone.
  list.remove(first, &b);
  EXPECT_EQ(names(list), "ab");
  list.remove(first, &a);
  EXPECT_EQ(names(list), "b");
}

}  // namespace
