#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/TextField.h"

// What a player sees of one control, in the space of the window around it: a text by its
// letters, a button by its picture and the letters of its caption, a group by what its visible
// parts draw, anything else by its bounds.
inline platform::Rectangle DrawnArea(platform::DisplayObject& control,
                                     const platform::DisplayObject& window) {
  if (auto* field = dynamic_cast<platform::TextField*>(&control))
    return field->getTransformationMatrix(&window).transform(field->textBounds());
  if (auto* button = dynamic_cast<platform::Button*>(&control)) {
    platform::TextField& caption = button->label();
    return control.getBounds(&window).united(
        caption.getTransformationMatrix(&window).transform(caption.textBounds()));
  }
  auto* group = dynamic_cast<platform::DisplayObjectContainer*>(&control);
  if (!group || group->numChildren() == 0) return control.getBounds(&window);
  platform::Rectangle area;
  for (int i = 0; i < group->numChildren(); ++i)
    if (platform::DisplayObject* part = group->getChildAt(i); part->visible())
      area = area.united(DrawnArea(*part, window));
  return area;
}

// Each pair of visible controls of `window` (its children but those in `skip`) that draw over
// one another, named and with both areas; empty when none does.
inline std::vector<std::string> Overlaps(platform::DisplayObjectContainer& window,
                                         const std::set<const platform::DisplayObject*>& skip) {
  struct Control {
    std::string name;
    platform::Rectangle area;
  };
  std::vector<Control> controls;
  for (int i = 0; i < window.numChildren(); ++i) {
    platform::DisplayObject* child = window.getChildAt(i);
    if (!child->visible() || skip.count(child)) continue;
    const platform::Rectangle area = DrawnArea(*child, window);
    if (area.isEmpty()) continue;
    std::string name = child->name().empty() ? child->typeName() : child->name();
    if (auto* button = dynamic_cast<platform::Button*>(child))
      name += " \"" + button->text() + "\"";
    if (auto* field = dynamic_cast<platform::TextField*>(child))
      name += " \"" + field->text() + "\"";
    controls.push_back({name, area});
  }
  const auto text = [](const Control& c) {
    const platform::Rectangle& r = c.area;
    return c.name + " (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
           std::to_string(r.width) + " x " + std::to_string(r.height) + ")";
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      if (!controls[i].area.intersection(controls[j].area).isEmpty())
        found.push_back(text(controls[i]) + " and " + text(controls[j]));
  return found;
}

// The four quarters of a dialog frame among the children of `window`, each `width` x `height`.
inline std::set<const platform::DisplayObject*> FrameOf(platform::DisplayObjectContainer& window,
                                                        double width, double height) {
  std::set<const platform::DisplayObject*> frame;
  for (int i = 0; i < window.numChildren(); ++i) {
    platform::DisplayObject* child = window.getChildAt(i);
    const platform::Rectangle box = child->getBounds(&window);
    if (dynamic_cast<platform::Image*>(child) && box.width == width && box.height == height)
      frame.insert(child);
  }
  return frame;
}
