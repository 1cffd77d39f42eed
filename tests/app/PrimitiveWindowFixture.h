#pragma once

#include <QTreeWidget>

#include "app/MainWindowFixture.h"
#include "insertion/FrmPrimitive.h"

// The main window with the Insert Primitive window's controls at hand.
class PrimitiveWindowFixture : public MainWindowFixture {
 protected:
  FrmPrimitive& Form() const {
    FrmPrimitive* form = window->PrimitiveWindow();
    EXPECT_NE(form, nullptr);
    return *form;
  }
  template <typename Control>
  Control* Child(const char* name) const {
    return Form().findChild<Control*>(QLatin1String(name));
  }
  // Picks the primitive in the window's tree.
  void Choose(const char* primitive) const {
    auto* tree = Child<QTreeWidget>("tvwPrimitives");
    const auto found = tree->findItems(QLatin1String(primitive), Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentItem(found[0]);
  }
};
