/*
 * Checks the member table hosts use for IQorMainCtrl dispatch. qorMainCtrlMembers lists 37 members
 * whose DISPIDs run from 1 in order. findQorMainCtrlMember resolves either a DISPID or a UTF-16
 * name, and names match regardless of case. Id 0, id 38 and an unknown name all return nullptr.
 */
#include "control/QorMainCtrlDispatch.h"

#include <gtest/gtest.h>

namespace {

// Hosts call the members by number: the numbers run from 1 in the
// interface's order, and each name finds the member its number finds.
TEST(QorMainCtrlDispatch, MembersKeepTheirNumbersInInterfaceOrder) {
    const auto members = qorMainCtrlMembers();
    ASSERT_EQ(members.size(), 37u);
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(std::string(members[i].name));
        EXPECT_EQ(members[i].id, DISPID(i + 1));
        EXPECT_EQ(findQorMainCtrlMember(members[i].id), &members[i]);
        // Names are stored as narrow strings. They are widened character by character for the
        // UTF-16 lookup.
        const std::u16string name(members[i].name.begin(), members[i].name.end());
        EXPECT_EQ(findQorMainCtrlMember(name), &members[i]);
    }
    const struct {
        DISPID id;
        std::string_view name;
    } pinned[] = {
        {QorMainCtrlDispId::InitIdeQOR, "InitIdeQOR"},
        {QorMainCtrlDispId::GotoNextAssociatedSymbol, "GotoNextAssociatedSymbol"},
        {QorMainCtrlDispId::SelectLocalViewWithText, "SelectLocalViewWithText"},
    };
    // The first, middle and last members are pinned to 1, 19 and 37 so that a reordering shows up
    // here.
    EXPECT_EQ(pinned[0].id, 1);
    EXPECT_EQ(pinned[1].id, 19);
    EXPECT_EQ(pinned[2].id, 37);
    for (const auto& p : pinned)
        EXPECT_EQ(findQorMainCtrlMember(p.id)->name, p.name);
    EXPECT_EQ(findQorMainCtrlMember(u"gotonextassociatedsymbol")->id,
              QorMainCtrlDispId::GotoNextAssociatedSymbol);
    EXPECT_EQ(findQorMainCtrlMember(DISPID(0)), nullptr);
    EXPECT_EQ(findQorMainCtrlMember(DISPID(38)), nullptr);
    EXPECT_EQ(findQorMainCtrlMember(u"NoSuchMember"), nullptr);
}

} // namespace
