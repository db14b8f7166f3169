// The COM-like layer: identifiers, references, automation strings and
// loading a server library.
#include "platform/com/AutomationString.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComServer.h"

#include <gtest/gtest.h>

namespace {

TEST(Guid, ParsesAndPrintsTheRegistryForm) {
    // makeGuid is constexpr, and the static_assert proves it runs at compile time. data4 holds the
    // last eight bytes: data4[0] comes from the fourth group, data4[7] is the last byte. Parsing
    // also accepts lower case without braces; printing is upper case in braces.
    constexpr GUID g = makeGuid("{7A42C915-2E6D-4B10-8F3A-6C1D9E0B2A57}");
    static_assert(g.data1 == 0x7A42C915 && g.data2 == 0x2E6D && g.data3 == 0x4B10);
    EXPECT_EQ(g.data4[0], 0x8F);
    EXPECT_EQ(g.data4[7], 0x57);
    EXPECT_EQ(guidToString(g), "{7A42C915-2E6D-4B10-8F3A-6C1D9E0B2A57}");
    EXPECT_EQ(parseGuid("7a42c915-2e6d-4b10-8f3a-6c1d9e0b2a57"), g);
    EXPECT_EQ(guidToString(IUnknown::iid), "{00000000-0000-0000-C000-000000000046}");
}

TEST(Guid, RejectsMalformedTexts) {
    // Rejected: empty text, empty braces, a short last group, a wrong separator, a non-hex digit,
    // and parentheses instead of braces.
    for (const char* text :
         {"", "{}", "{7A42C915-2E6D-4B10-8F3A-6C1D9E0B2A5}",
          "{7A42C915-2E6D-4B10-8F3A+6C1D9E0B2A57}", "{7A42C915-2E6D-4B10-8F3A-6C1D9E0B2A5G}",
          "(7A42C915-2E6D-4B10-8F3A-6C1D9E0B2A57)"})
        EXPECT_FALSE(parseGuid(text).has_value()) << text;
}

class IThing : public IUnknown {
public:
    static constexpr IID iid = makeGuid("{11111111-2222-3333-4444-555555555555}");
    virtual int value() = 0;
};

// Thing does not implement this interface, so querying for it fails.
class IOther : public IUnknown {
public:
    static constexpr IID iid = makeGuid("{66666666-2222-3333-4444-555555555555}");
};

// Counts its references and says when it is gone.
class Thing final : public IThing {
public:
    explicit Thing(bool& gone) : gone_(gone) {}
    // The output is nulled before the interface check, so a failed query leaves null. On success
    // AddRef gives the caller its own reference.
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IUnknown::iid && iid != IThing::iid)
            return E_NOINTERFACE;
        *object = static_cast<IThing*>(this);
        AddRef();
        return S_OK;
    }
    uint32_t AddRef() override { return ++count_; }
    uint32_t Release() override {
        // The count starts at 1. At zero the flag is set before the delete, and nothing touches
        // members afterwards.
        if (--count_ == 0) {
            gone_ = true;
            delete this;
            return 0;
        }
        return count_;
    }
    int value() override { return 42; }

private:
    // A private destructor means only Release can delete a Thing, and none can live on the stack.
    ~Thing() = default;
    uint32_t count_ = 1;
    // The caller's flag must outlive the Thing.
    bool& gone_;
};

TEST(ComPtr, HoldsAndReleasesReferences) {
    bool gone = false;
    {
        // attach adopts the initial count of 1. The copy makes 2, the successful query 3, and the
        // failed query leaves it. reset brings it back to 2, and the move keeps it at 2. Leaving
        // the scope releases `moved` and `unknown`, reaching 0, which sets `gone`.
        ComPtr<IThing> first = ComPtr<IThing>::attach(new Thing(gone));
        ComPtr<IThing> second = first;
        ComPtr<IUnknown> unknown = first.query<IUnknown>();
        EXPECT_TRUE(unknown);
        EXPECT_FALSE(first.query<IOther>());
        first.reset();
        EXPECT_FALSE(gone);
        EXPECT_EQ(second->value(), 42);
        ComPtr<IThing> moved = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(AutomationString, ConvertsAtTheBoundary) {
    // UTF-16 to UTF-8: ASCII is unchanged, BMP characters take two or three bytes, and a surrogate
    // pair becomes four bytes.
    EXPECT_EQ(toBytes(u"Shape::Draw"), "Shape::Draw");
    EXPECT_EQ(toBytes(u"Gr\u00f6\u00dfe \u20ac \U0001F600"), "Gr\xc3\xb6\xc3\x9f"
                                                             "e \xe2\x82\xac \xf0\x9f\x98\x80");
    EXPECT_EQ(toAutomation("Gr\xc3\xb6\xc3\x9f"
                           "e \xf0\x9f\x98\x80"),
              u"Gr\u00f6\u00dfe \U0001F600");
    // A lone surrogate is no character; bytes that are not UTF-8 stay one each.
    EXPECT_EQ(toBytes(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xef\xbf\xbd"
                                                                       "b");
    // Each byte of a sequence that is not accepted as UTF-8 becomes one char16_t of the same
    // value.
    EXPECT_EQ(toAutomation("a\xe9\xc3"), std::u16string(u"a\u00e9\u00c3"));
    EXPECT_EQ(toAutomation("\xed\xa0\x80"), std::u16string(u"\u00ed\u00a0\u0080"));
}

TEST(ComServerLibrary, ReportsWhyNothingWasLoaded) {
    ComServerLibrary server;
    // The pointer is preset to a non-null value to show that a failed createInstance writes null
    // into it.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(server.createInstance("QorCtrl.QorMainCtrl", IUnknown::iid, &object), E_UNEXPECTED);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(server.load("/nonexistent/libQorCtrl.so"), CO_E_DLLNOTFOUND);
    EXPECT_FALSE(server.error().empty());
    // A library that is no server.
    EXPECT_EQ(server.load("libm.so.6"), CO_E_ERRORINDLL);
    EXPECT_NE(server.error().find("ComCreateInstance"), std::string::npos);
    EXPECT_FALSE(server.isLoaded());
}

} // namespace
