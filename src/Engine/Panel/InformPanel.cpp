#include "Engine/Panel/InformPanel.h"

#include <cmath>
#include <pugixml.hpp>

#include "Engine/Numbers.h"
#include "Engine/Panel/RadarWindow.h"
#include "platform/Log.h"
#include "platform/XmlText.h"

namespace {

// Trees, oil patches and neutral objects keep no technology.
bool keepsTechnology(int32_t side) {
  return side != -1 && side != 10;
}

void add(int32_t& field, double amount) {
  field = saturatingInt(field + amount);
}

void changeTech(Resources& record, double amount) {
  const int32_t bits = saturatingInt(std::fabs(amount));
  if (amount > 0) {
    record.Tech |= bits;
  } else if ((record.Tech & bits) == bits) {
    record.Tech &= ~bits;
  }
}

}  // namespace

std::shared_ptr<InformPanel> InformPanel::instance;

InformPanel& InformPanel::getOrCreate() {
  if (!instance) instance = std::make_shared<InformPanel>();
  return *instance;
}

void InformPanel::Increase(double amount, int32_t kind, int32_t side) {
  if (std::isnan(amount)) {
    platform::Log::warning("Ledger change of kind " + std::to_string(kind) + " for side " +
                           std::to_string(side) + " is not a number; ignored");
    return;
  }
  getOrCreate().change(amount, kind, side);
}

void InformPanel::change(double amount, int32_t kind, int32_t side) {
  if (side == localSide) {
    changeCounter(saturatingInt(amount), kind);
    // The army in use has no counter; its record exists from the first change, even of 0.
    if (kind == PUnits) records.try_emplace(localSide);
  }
  if (amount != 0) changeRecord(amount, kind, side);
}

void InformPanel::changeCounter(int32_t amount, int32_t kind) {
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

void InformPanel::changeRecord(double amount, int32_t kind, int32_t side) {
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

double InformPanel::GetResource(int32_t side, int32_t kind, double needed) {
  if (side == localSide) return instance ? instance->readLocal(kind) : 0;
  return instance ? instance->readOther(kind, side) : 100;
}

double InformPanel::readLocal(int32_t kind) const {
  const Resources* record = findRecord(localSide);
  switch (kind) {
    case PWood:
      return wood.GetValue();
    case PGold:
      return gold.GetValue();
    case POil:
      return oil.GetValue();
    case PPoints:
      return points.GetValue();
    case PUnits:
      return record ? record->Units : 0;
    case PArmy:
      return record ? record->Army : 0;
    case PTech:
      return record ? record->Tech : 0;
    default:
      return 0;
  }
}

double InformPanel::readOther(int32_t kind, int32_t side) const {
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

const Resources* InformPanel::findRecord(int32_t side) const {
  const auto found = records.find(side);
  return found == records.end() ? nullptr : &found->second;
}

bool InformPanel::CanCreateUnits(int32_t side) {
  const Resources* record = instance ? instance->findRecord(side) : nullptr;
  if (!record) return true;
  return int64_t{record->Army} - record->Units > 0;
}

std::string InformPanel::GetStateXML() {
  if (!instance) return "<p/>";
  std::string text = "<p Gold='" + instance->gold.GetXML() + "' Wood='" + instance->wood.GetXML() +
                     "' Points='" + instance->points.GetXML() + "' Oil='" + instance->oil.GetXML() +
                     "'";
  if (!RadarWindow::miniMapPath.empty()) {
    text += " miniMap = '" + platform::XmlText::escapeAttribute(RadarWindow::miniMapPath) + "'";
  }
  return text + "/>";
}

void InformPanel::SetStateXML(const pugi::xml_node& element) {
  InformPanel& panel = getOrCreate();
  panel.records.try_emplace(localSide);
  const std::pair<const char*, CryptInt*> counters[] = {
      {"Gold", &panel.gold}, {"Points", &panel.points}, {"Wood", &panel.wood}, {"Oil", &panel.oil}};
  for (const auto& [name, counter] : counters) {
    if (const pugi::xml_attribute value = element.attribute(name)) counter->SetXML(value.value());
  }
  if (const pugi::xml_attribute path = element.attribute("miniMap")) {
    RadarWindow::miniMapPath = path.value();
  }
  // Refreshes the top bar's counters from the restored amounts.
  Increase(0, PGold, localSide);
  Increase(0, PWood, localSide);
  Increase(0, POil, localSide);
}

void InformPanel::Hide() {
  if (instance) instance->hidden = true;
}

void InformPanel::Show() {
  if (instance) instance->hidden = false;
}

void InformPanel::EndGame() {
  instance.reset();
}
