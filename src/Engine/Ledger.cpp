/*
 * Books changes through Increase and answers what each side has. The local side is kept twice:
 * counters serve its gold, wood, oil and points, while its army, units and technology are read
 * from its entry in `records`; other sides have a record only. An accepted change updates this
 * state first and then tells the view, so a view that reads back sees the new amounts. A save
 * holds local counters and the view's picture, but no records.
 */
#include "Engine/Ledger.h"

#include <cmath>
#include <pugixml.hpp>

#include "Engine/Numbers.h"
#include "platform/Log.h"
#include "platform/XmlText.h"

namespace {

// Trees, oil patches and neutral objects keep no technology.
bool keepsTechnology(int32_t side) {
  return side != -1 && side != 10;
}

void add(int32_t& field, double amount) {
  // The sum is formed as a double, so it cannot overflow before saturatingInt turns it back into
  // an integer.
  field = saturatingInt(field + amount);
}

// Clearing takes effect only when all the bits named are set: with Tech 6, an amount of -4 leaves
// 2, while -8 changes nothing.
void changeTech(Resources& record, double amount) {
  const int32_t bits = saturatingInt(std::fabs(amount));
  if (amount > 0) {
    record.Tech |= bits;
  } else if ((record.Tech & bits) == bits) {
    record.Tech &= ~bits;
  }
}

}  // namespace

void Ledger::Close() {
  // The view must hear first, because the assignment below also forgets view_.
  if (view_) view_->closed();
  *this = Ledger();
}

void Ledger::Increase(double amount, int32_t kind, int32_t side) {
  // Checked before touched_ is set, so a refused change leaves an untouched ledger untouched.
  if (std::isnan(amount)) {
    platform::Log::warning("Ledger change of kind " + std::to_string(kind) + " for side " +
                           std::to_string(side) + " is not a number; ignored");
    return;
  }
  touched_ = true;
  if (side == LocalSide) {
    changeCounter(saturatingInt(amount), kind);
    // The army in use has no counter; its record exists from the first change, even of 0.
    if (kind == PUnits) records.try_emplace(LocalSide);
  }
  // A change of 0 must not create a record here: another side without one reads 100 of every kind.
  if (amount != 0) changeRecord(amount, kind, side);
  if (view_) view_->changed(amount, kind, side);
}

void Ledger::changeCounter(int32_t amount, int32_t kind) {
  switch (kind) {
    case PWood:
      wood.Increment(amount);
      break;
    case PGold:
      gold.Increment(amount);
      break;
    case PPoints:
      points.Increment(amount);
      break;
    case PArmy:
      army.Increment(amount);
      break;
    case POil:
      oil.Increment(amount);
      break;
    default:
      break;
  }
}

void Ledger::changeRecord(double amount, int32_t kind, int32_t side) {
  // Creates the side's record if there is none, even for a kind without a field here, such as
  // PPoints; from then on its stored amounts replace the default 100.
  Resources& record = records[side];
  switch (kind) {
    case POil:
      add(record.Oil, amount);
      break;
    case PArmy:
      add(record.Army, amount);
      break;
    case PWood:
      add(record.Wood, amount);
      break;
    case PGold:
      add(record.Gold, amount);
      break;
    case PUnits:
      add(record.Units, amount);
      break;
    case PTech:
      if (keepsTechnology(side)) changeTech(record, amount);
      break;
    default:
      break;
  }
}

double Ledger::GetResource(int32_t side, int32_t kind, double needed) const {
  const double amount = read(side, kind);
  // No warning comes before the first change, when every local amount reads 0 because nothing has
  // been booked.
  if (side == LocalSide && touched_ && amount < needed && view_) view_->needed(kind);
  return amount;
}

double Ledger::read(int32_t side, int32_t kind) const {
  if (side != LocalSide) return readOther(kind, side);
  return touched_ ? readLocal(kind) : 0;
}

int32_t Ledger::localAmount(int32_t kind) const {
  switch (kind) {
    case PWood:
      return wood.GetValue();
    case PGold:
      return gold.GetValue();
    case POil:
      return oil.GetValue();
    case PPoints:
      return points.GetValue();
    case PArmy:
      return army.GetValue();
    default:
      return 0;
  }
}

double Ledger::readLocal(int32_t kind) const {
  const Resources* record = findRecord(LocalSide);
  switch (kind) {
    case PWood:
    case PGold:
    case POil:
    case PPoints:
      return localAmount(kind);
    case PUnits:
      return record ? record->Units : 0;
    // Army comes from the record here, whereas localAmount takes it from the counter.
    case PArmy:
      return record ? record->Army : 0;
    case PTech:
      return record ? record->Tech : 0;
    default:
      return 0;
  }
}

double Ledger::readOther(int32_t kind, int32_t side) const {
  const Resources* record = findRecord(side);
  if (!record) return 100;
  switch (kind) {
    case PGold:
      return record->Gold;
    case PWood:
      return record->Wood;
    case PArmy:
      return record->Army;
    case POil:
      return record->Oil;
    case PUnits:
      return record->Units;
    case PTech:
      return record->Tech;
    default:
      return 100;
  }
}

const Resources* Ledger::findRecord(int32_t side) const {
  const auto found = records.find(side);
  return found == records.end() ? nullptr : &found->second;
}

bool Ledger::CanCreateUnits(int32_t side) const {
  const Resources* record = findRecord(side);
  if (!record) return true;
  // Widened to 64 bits so that the difference cannot overflow. An army of 10 with 9 units has
  // room; with 10 units it has none.
  const bool room = int64_t{record->Army} - record->Units > 0;
  if (!room && side == LocalSide && view_) view_->armyFull();
  return room;
}

std::string Ledger::GetStateXML() const {
  if (!touched_) return "<p/>";
  std::string text = "<p Gold='" + gold.GetXML() + "' Wood='" + wood.GetXML() + "' Points='" +
                     points.GetXML() + "' Oil='" + oil.GetXML() + "'";
  const std::string picture = view_ ? view_->picture() : std::string();
  if (!picture.empty()) text += " miniMap = '" + platform::XmlText::escapeAttribute(picture) + "'";
  return text + "/>";
}

// A missing attribute leaves its counter as it was. The local record created here makes
// CanCreateUnits compare army with units instead of saying yes for want of a record.
void Ledger::SetStateXML(const pugi::xml_node& element) {
  touched_ = true;
  records.try_emplace(LocalSide);
  const std::pair<const char*, CryptInt*> counters[] = {
      {"Gold", &gold}, {"Points", &points}, {"Wood", &wood}, {"Oil", &oil}};
  for (const auto& [name, counter] : counters) {
    if (const pugi::xml_attribute value = element.attribute(name)) counter->SetXML(value.value());
  }
  if (const pugi::xml_attribute path = element.attribute("miniMap"); path && view_)
    view_->restorePicture(path.value());
  // Whatever shows the amounts takes the restored ones.
  Increase(0, PGold, LocalSide);
  Increase(0, PWood, LocalSide);
  Increase(0, POil, LocalSide);
}
