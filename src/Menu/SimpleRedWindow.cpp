#include "Menu/SimpleRedWindow.h"

#include <algorithm>
#include <memory>

#include "Menu/OwnMenu.h"
#include "platform/DeferredQueue.h"

SimpleRedWindow::SimpleRedWindow() {
  instances.push_back(this);
  OwnMenu::Hide();
}

SimpleRedWindow::~SimpleRedWindow() {
  leaveList();
}

SimpleRedWindow* SimpleRedWindow::GetSimpleRedWindowInstance() {
  return instances.empty() ? nullptr : instances.front();
}

bool SimpleRedWindow::leaveList() {
  auto found = std::find(instances.begin(), instances.end(), this);
  if (found == instances.end()) return false;
  instances.erase(found);
  return true;
}

void SimpleRedWindow::Dispose() {
  leaveList();
  if (needShowMenu) OwnMenu::Show();
  if (auto self = weak_from_this().lock()) platform::DeferredQueue::post([self] {});
  removeFromParent();
}

void SimpleRedWindow::OnOK(platform::Event*) {
  Dispose();
}

void SimpleRedWindow::OnBack(platform::Event*) {
  Dispose();
}
