/*
 * Fills the scrolling column in one pass of the constructor, a button for each name that
 * SaveName::List() returns. The names are not read again, so a save made later needs a new list.
 */
#include "Menu/SaveList.h"

#include "Engine/SaveName.h"
#include "Menu/OwnMenu.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/VerticalLayout.h"

SaveList::SaveList(std::function<void(const std::string&)> chosen)
    : platform::ScrollContainer(Width, Height) {
  setName("saves");
  auto layout = std::make_shared<platform::VerticalLayout>();
  layout->setGap(Step);
  setLayout(layout);
  for (const std::string& name : SaveName::List()) {
    auto entry = std::make_shared<platform::Button>(
        myAtlases::getTexture(myTranslator::dialogsspr_butt4), name);
    OwnMenu::SetFont(*entry);
    entry->setName(name);
    // The handler holds its own copies of the callback and the name, since both locals are gone
    // when a press comes.
    entry->addEventListener(platform::Event::TRIGGERED,
                            [chosen, name](platform::Event&) { chosen(name); });
    addChild(entry);
    entries_.push_back(entry);
  }
}
