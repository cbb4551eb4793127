// A radio-button group over real check boxes.
#include "controls/RadioButtonGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Puts three check boxes in one group, each with a value, and checks that setting a value moves
// the check mark and that reading it back follows the boxes.
TEST(RadioButtonGroup, TheButtonOfTheValueShowsChecked) {
    OWL::TWindow parent(static_cast<OWL::TWindow*>(nullptr), L"group");
    parent.Attr.Style = WS_POPUP;
    std::vector<std::unique_ptr<OWL::TCheckBox>> boxes;
    RadioButtonGroupBase group;
    // Out of order and including 0, so a result of 0 cannot tell an unchecked group from its
    // second box.
    const long values[] = {5, 0, 7};
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(std::make_unique<OWL::TCheckBox>(&parent, 100 + i, L"choice", 0, 20 * i, 80, 18));
        group.Add(boxes.back().get(), values[i]);
    }
    ASSERT_TRUE(parent.Create());
    EXPECT_EQ(group.GetValue(), 0) << "nothing checked gives 0, although an entry has the value 0";

    group.SetValue(7);
    EXPECT_EQ(boxes[0]->GetCheck(), UINT(BST_UNCHECKED));
    EXPECT_EQ(boxes[2]->GetCheck(), UINT(BST_CHECKED));
    EXPECT_EQ(group.GetValue(), 7);

    group.SetValue(5);
    EXPECT_EQ(boxes[2]->GetCheck(), UINT(BST_UNCHECKED));
    EXPECT_EQ(group.GetValue(), 5);
    // A value no box has replaces the earlier choice: the group reads 0 and not 5.
    group.SetValue(42);
    EXPECT_EQ(group.GetValue(), 0);
}

TEST(RadioButtonGroup, TheSharedEmptyListHoldsNoEntries) {
    EXPECT_EQ(RadioButtonGroupBase::NoEntries().GetCount(), 0u);
}

} // namespace
