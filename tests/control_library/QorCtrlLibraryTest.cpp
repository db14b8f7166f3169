// The QorCtrl library loaded as a host loads it: the exported factory, the
// ProgID, the interfaces by identifier, and IQorMainCtrl's dispatch members
// in their order.
#include "control/IQorMainCtrl.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComServer.h"

#include "common/ScopedEnv.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The members in dispatch-identifier order, as hosts bind them.
const char16_t* const kMembers[] = {u"InitIdeQOR",
                                    u"InitIdeVc5",
                                    u"InitIdeVc6",
                                    u"InitIdeVSNET70",
                                    u"InitIdeVSNET71",
                                    u"InitIdeVSNET80",
                                    u"OnVc6WorkspaceOpenClose",
                                    u"OnVc6BuildStarting",
                                    u"OnVc6BuildFinished",
                                    u"OnVc6DocumentOpened",
                                    u"OnVc6DocumentClosed",
                                    u"OnVc6WindowActivated",
                                    u"ReparseFile",
                                    u"ActivateQorInplaceMenu",
                                    u"OpenInFilter",
                                    u"OpenInTree",
                                    u"BrowseSymbol",
                                    u"GotoNextAssociatedFile",
                                    u"GotoNextAssociatedSymbol",
                                    u"SelectLocalView",
                                    u"OpenClipboardTemporarily",
                                    u"SelectSolutionView",
                                    u"SelectUnmanagedLibraryView",
                                    u"SelectHierarchyView",
                                    u"SelectClipboardView",
                                    u"SelectNextView",
                                    u"SelectPrevView",
                                    u"ClearFilterText",
                                    u"GenerateMethodBodies",
                                    u"PanelNavigateForward",
                                    u"PanelNavigateBack",
                                    u"GotoPrevTreeSymbol",
                                    u"GotoNextTreeSymbol",
                                    u"GoForwardEditorHistory",
                                    u"GoBackEditorHistory",
                                    u"OpenInFilterWithText",
                                    u"SelectLocalViewWithText"};

// For the life of each test, QOR_HOME points at a temporary folder, the registry directory sits
// beneath it, and the compiler and include folders are emptied.
class QorCtrlLibrary : public ::testing::Test {
protected:
    // folder_ is declared before the ScopedEnv members, so it is constructed before the
    // initializers read its path.
    QorCtrlLibrary()
        : home_("QOR_HOME", folder_.folder().c_str()),
          registry_("QOR_REGISTRY_DIR", (folder_.folder() + "registry").c_str()),
          compiler_("QOR_COMPILER_FOLDER", ""), includes_("QOR_INCLUDE_FOLDERS", "") {}

    // Each test starts with the library at QORCTRL_PATH loaded. A failed load reports the server's
    // error text.
    void SetUp() override { ASSERT_EQ(server_.load(QORCTRL_PATH), S_OK) << server_.error(); }

    TempFolder folder_;
    ScopedEnv home_, registry_, compiler_, includes_;
    ComServerLibrary server_;
};

// An unregistered ProgID gives REGDB_E_CLASSNOTREG. The real ProgID asked for an unsupported IID
// gives E_NOINTERFACE and leaves the out pointer empty.
TEST_F(QorCtrlLibrary, CreatesThePanelByItsProgId) {
    ComPtr<IUnknown> none;
    EXPECT_EQ(server_.createInstance("QorCtrl.Nothing", IUnknown::iid, none.put()),
              REGDB_E_CLASSNOTREG);
    constexpr IID kOther = makeGuid("{01234567-89AB-CDEF-0123-456789ABCDEF}");
    EXPECT_EQ(server_.createInstance("QorCtrl.QorMainCtrl", kOther, none.put()), E_NOINTERFACE);
    EXPECT_FALSE(none);

    ComPtr<IQorMainCtrl> ctrl;
    ASSERT_EQ(server_.createInstance(kQorMainCtrlProgId, IQorMainCtrl::iid, ctrl.put()), S_OK);
    // One object: its IUnknown is the same whichever interface it is asked through.
    ComPtr<IDispatch> dispatch = ctrl.query<IDispatch>();
    ASSERT_TRUE(dispatch);
    EXPECT_EQ(static_cast<IUnknown*>(dispatch.get()),
              static_cast<IUnknown*>(ctrl.query<IUnknown>().get()));

    // Only the standalone initialisation succeeds. The Visual C++ 6 and VSNET initialisations and
    // the Vc6 events return E_FAIL, while view, browse and file commands return S_OK even for a
    // path that does not exist.
    EXPECT_EQ(ctrl->InitIdeQOR(), S_OK);
    // Only the standalone adapter exists so far; the Visual C++ 6 events need theirs.
    EXPECT_EQ(ctrl->InitIdeVc6(nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(ctrl->InitIdeVSNET80(nullptr, nullptr, nullptr, 1), E_FAIL);
    EXPECT_EQ(ctrl->OnVc6DocumentOpened(u"/src/a.cpp"), E_FAIL);
    EXPECT_EQ(ctrl->OnVc6BuildStarting(), E_FAIL);
    EXPECT_EQ(ctrl->SelectNextView(), S_OK);
    EXPECT_EQ(ctrl->BrowseSymbol(u"CShape"), S_OK);
    EXPECT_EQ(ctrl->GotoNextAssociatedFile(u"/nowhere/a.h"), S_OK);
}

// GetIDsOfNames maps the names in kMembers to 1 … 37 in order and ignores case. An unknown name
// gives DISP_E_UNKNOWNNAME.
TEST_F(QorCtrlLibrary, DispatchesIQorMainCtrlByName) {
    ComPtr<IDispatch> ctrl;
    ASSERT_EQ(server_.createInstance(kQorMainCtrlProgId, IDispatch::iid, ctrl.put()), S_OK);
    DISPID id = 0;
    // The init-statement starts expected at 1, and it is incremented once for each name.
    for (DISPID expected = 1; const char16_t* name : kMembers) {
        ASSERT_EQ(ctrl->GetIDsOfNames(name, &id), S_OK) << expected;
        EXPECT_EQ(id, expected++);
    }
    EXPECT_EQ(ctrl->GetIDsOfNames(u"selectnextview", &id), S_OK);
    EXPECT_EQ(id, 26);
    EXPECT_EQ(ctrl->GetIDsOfNames(u"Frobnicate", &id), DISP_E_UNKNOWNNAME);

    // Invoke checks the id, then the argument count, then the argument kinds. Id 38 is outside the
    // table. BrowseSymbol (17) needs one string argument, so it fails with no arguments and with
    // an integer.
    const std::span<const Variant> none;
    EXPECT_EQ(ctrl->Invoke(1, none, nullptr), S_OK);  // InitIdeQOR
    EXPECT_EQ(ctrl->Invoke(26, none, nullptr), S_OK); // SelectNextView
    EXPECT_EQ(ctrl->Invoke(38, none, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(ctrl->Invoke(17, none, nullptr), DISP_E_BADPARAMCOUNT);
    const Variant number[] = {Variant(int32_t(3))};
    EXPECT_EQ(ctrl->Invoke(17, number, nullptr), DISP_E_TYPEMISMATCH);
    const Variant position[] = {Variant(u"/src/a.cpp"), Variant(uint32_t(12)), Variant(int32_t(1))};
    // GotoNextAssociatedSymbol (19) takes a path and two integers, accepting either an unsigned or
    // a signed 32-bit value.
    EXPECT_EQ(ctrl->Invoke(19, position, nullptr), S_OK); // integers of either kind
    const Variant negative[] = {Variant(), Variant(), Variant(), Variant(int32_t(-1))};
    // A negative signed value as the fourth argument of id 6 is refused as a type mismatch.
    EXPECT_EQ(ctrl->Invoke(6, negative, nullptr), DISP_E_TYPEMISMATCH);
    const Variant vc6Event[] = {Variant(u"/src/a.cpp")};
    // OnVc6DocumentOpened (10) reached through Invoke fails with E_FAIL, just as the direct call
    // did.
    EXPECT_EQ(ctrl->Invoke(10, vc6Event, nullptr), E_FAIL);
}

} // namespace
