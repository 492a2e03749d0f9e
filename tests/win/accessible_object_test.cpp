// The IAccessible object of a window as a client gets it: WM_GETOBJECT,
// ObjectFromLresult, the calls; one object however often it is asked for,
// and gone with its window.
#include "access/accessible_object_win.h"

#include <gtest/gtest.h>
// after windows.h
#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

#include "access/window_access_win.h"
#include "tests/win/support/test_window.h"

namespace {

std::vector<int> pressed;
int messagesSeen = 0;

AccessTree DescribeSample(HWND) {
    AccessTree tree;
    tree.self.role = AccessRole::Document;
    tree.self.name = u"\u05D0\u05D1";
    tree.self.value = u"line one\r\nline two\r\n";
    tree.self.place = {0, 0, 200, 100};
    for (int i = 0; i < 3; ++i) {
        AccessItem item;
        item.role = AccessRole::PushButton;
        item.name = std::u16string(1, static_cast<char16_t>(u'a' + i));
        item.defaultAction = i < 2 ? u"Press" : u"";
        item.state = i == 1 ? AccessSelected : 0;
        item.place = {10 + 50 * i, 20, 40, 30};
        tree.children.push_back(item);
    }
    tree.focusedChild = 2;
    return tree;
}

void Press(HWND, int child) {
    pressed.push_back(child);
}

void CountMessage(HWND) {
    ++messagesSeen;
}

constexpr WindowAccess SampleAccess{{DescribeSample, Press}, CountMessage};

VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::wstring Take(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return taken;
}

class AccessibleObjectTest : public testing::Test {
  protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        pressed.clear();
        window = std::make_unique<TestWindow>(50, 50, 300, 200);
        ASSERT_TRUE(ServeAccessible(window->get(), &SampleAccess));
    }
    void TearDown() override {
        window.reset();
        EXPECT_EQ(LiveAccessibleObjects(), 0);
        CoUninitialize();
    }

    IAccessible* Ask(LONG objectId = OBJID_CLIENT) {
        const LRESULT answer = SendMessageW(window->get(), WM_GETOBJECT, 0, objectId);
        if (answer <= 0) {
            return nullptr;
        }
        IAccessible* object = nullptr;
        EXPECT_EQ(
            ObjectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object)),
            S_OK);
        return object;
    }

    std::unique_ptr<TestWindow> window;
};

TEST_F(AccessibleObjectTest, AnswersFromTheDescription) {
    IAccessible* object = Ask();
    ASSERT_NE(object, nullptr);
    BSTR text = nullptr;
    EXPECT_EQ(object->get_accName(Child(CHILDID_SELF), &text), S_OK);
    EXPECT_EQ(Take(text), L"\u05D0\u05D1");
    EXPECT_EQ(object->get_accValue(Child(CHILDID_SELF), &text), S_OK);
    EXPECT_EQ(Take(text), L"line one\r\nline two\r\n");
    LONG count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    const struct {
        LONG child;
        LONG role;
        const wchar_t* name;
        LONG state;
    } items[] = {
        {CHILDID_SELF, ROLE_SYSTEM_DOCUMENT, L"\u05D0\u05D1", 0},
        {1, ROLE_SYSTEM_PUSHBUTTON, L"a", 0},
        {2, ROLE_SYSTEM_PUSHBUTTON, L"b", STATE_SYSTEM_SELECTED},
        {3, ROLE_SYSTEM_PUSHBUTTON, L"c", 0},
    };
    for (const auto& item : items) {
        VARIANT value;
        EXPECT_EQ(object->get_accRole(Child(item.child), &value), S_OK);
        EXPECT_EQ(value.vt, VT_I4);
        EXPECT_EQ(value.lVal, item.role) << item.child;
        EXPECT_EQ(object->get_accState(Child(item.child), &value), S_OK);
        EXPECT_EQ(value.lVal, item.state) << item.child;
        EXPECT_EQ(object->get_accName(Child(item.child), &text), S_OK);
        EXPECT_EQ(Take(text), item.name);
        IDispatch* childObject = reinterpret_cast<IDispatch*>(1);
        if (item.child != CHILDID_SELF) {
            EXPECT_EQ(object->get_accChild(Child(item.child), &childObject), S_FALSE);
            EXPECT_EQ(childObject, nullptr);
        }
    }
    EXPECT_EQ(object->get_accName(Child(4), &text), E_INVALIDARG);
    EXPECT_EQ(object->get_accName(Child(-1), &text), E_INVALIDARG);

    // Places are on the screen: the client's corner plus the child's place.
    POINT corner{0, 0};
    ClientToScreen(window->get(), &corner);
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Child(2)), S_OK);
    EXPECT_EQ(left, corner.x + 60);
    EXPECT_EQ(top, corner.y + 20);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    VARIANT hit;
    EXPECT_EQ(object->accHitTest(corner.x + 65, corner.y + 25, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 2);
    EXPECT_EQ(object->accHitTest(corner.x + 5, corner.y + 5, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);

    VARIANT next;
    EXPECT_EQ(object->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(next.lVal, 1);
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(1), &next), S_OK);
    EXPECT_EQ(next.lVal, 2);
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, Child(3), &next), S_FALSE);
    EXPECT_EQ(object->accNavigate(NAVDIR_LASTCHILD, Child(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(next.lVal, 3);
    VARIANT focus;
    EXPECT_EQ(object->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, 2);
    EXPECT_EQ(object->get_accSelection(&focus), S_OK);
    EXPECT_EQ(focus.lVal, 2);

    EXPECT_EQ(object->get_accDefaultAction(Child(1), &text), S_OK);
    EXPECT_EQ(Take(text), L"Press");
    EXPECT_EQ(object->accDoDefaultAction(Child(2)), S_OK);
    EXPECT_EQ(object->accDoDefaultAction(Child(3)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->accDoDefaultAction(Child(9)), E_INVALIDARG);
    EXPECT_EQ(pressed, std::vector<int>{2});
    object->Release();
}

TEST_F(AccessibleObjectTest, OneObjectHoweverOftenAskedAndOnlyForTheClient) {
    for (int i = 0; i < 50; ++i) {
        IAccessible* object = Ask();
        ASSERT_NE(object, nullptr);
        object->Release();
        EXPECT_EQ(LiveAccessibleObjects(), 1);
    }
    EXPECT_EQ(SendMessageW(window->get(), WM_GETOBJECT, 0, OBJID_WINDOW),
              DefWindowProcW(window->get(), WM_GETOBJECT, 0, OBJID_WINDOW));
    EXPECT_EQ(LiveAccessibleObjects(), 1);
}

TEST_F(AccessibleObjectTest, TheWindowSeesItsMessagesAndAChangeCheckFollowsEach) {
    const int before = messagesSeen;
    SendMessageW(window->get(), WM_USER + 5, 0, 0);
    EXPECT_EQ(messagesSeen, before + 1);
}

TEST_F(AccessibleObjectTest, GoesWithItsWindow) {
    IAccessible* object = Ask();
    ASSERT_NE(object, nullptr);
    window.reset();
    // A client that still holds it is told the object is gone.
    BSTR text = nullptr;
    EXPECT_EQ(object->get_accName(Child(CHILDID_SELF), &text), RPC_E_DISCONNECTED);
    LONG count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
    EXPECT_EQ(LiveAccessibleObjects(), 1);
    object->Release();
    EXPECT_EQ(LiveAccessibleObjects(), 0);
}

}  // namespace
