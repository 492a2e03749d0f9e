#include "access/accessible_object_win.h"

#include <oleacc.h>

#include <map>
#include <string>

namespace {

static_assert(static_cast<LONG>(AccessRole::Document) == ROLE_SYSTEM_DOCUMENT);
static_assert(static_cast<LONG>(AccessRole::StaticText) == ROLE_SYSTEM_STATICTEXT);
static_assert(static_cast<LONG>(AccessRole::Outline) == ROLE_SYSTEM_OUTLINE);
static_assert(static_cast<LONG>(AccessRole::OutlineItem) == ROLE_SYSTEM_OUTLINEITEM);
static_assert(static_cast<LONG>(AccessRole::PushButton) == ROLE_SYSTEM_PUSHBUTTON);
static_assert(static_cast<LONG>(AccessRole::Grouping) == ROLE_SYSTEM_GROUPING);
static_assert(AccessSelected == STATE_SYSTEM_SELECTED && AccessFocused == STATE_SYSTEM_FOCUSED);
static_assert(AccessReadOnly == STATE_SYSTEM_READONLY);
static_assert(AccessExpanded == STATE_SYSTEM_EXPANDED && AccessCollapsed == STATE_SYSTEM_COLLAPSED);
static_assert(AccessFocusable == STATE_SYSTEM_FOCUSABLE &&
              AccessSelectable == STATE_SYSTEM_SELECTABLE);

int liveObjects = 0;

BSTR ToBstr(const std::u16string& text) {
    return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()),
                             static_cast<UINT>(text.size()));
}

// A text answer: S_FALSE and no string when there is none.
HRESULT AnswerText(const std::u16string& text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (text.empty()) {
        return S_FALSE;
    }
    *out = ToBstr(text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void SetChild(VARIANT* out, LONG child) {
    VariantInit(out);
    out->vt = VT_I4;
    out->lVal = child;
}

class AccessibleObject final : public IAccessible {
  public:
    AccessibleObject(HWND window, const AccessSource& source) : window_(window), source_(source) {
        ++liveObjects;
    }
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    void Disconnect() {
        window_ = nullptr;
        CoDisconnectObject(static_cast<IAccessible*>(this), 0);
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) {
            --liveObjects;
            delete this;
        }
        return left;
    }

    // IDispatch: not offered; clients call the IAccessible methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) {
            return E_POINTER;
        }
        *parent = nullptr;
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW),
                                          __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        *count = static_cast<LONG>(Describe().children.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        const AccessTree tree = Describe();
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        // The children are simple elements: no object of their own.
        return ChildIndex(tree, child) > 0 ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return TextOf(child, out, [](const AccessItem& item) { return item.name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return TextOf(child, out, [](const AccessItem& item) { return item.value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return TextOf(child, out, [](const AccessItem&) { return std::u16string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return NumberOf(child, role,
                        [](const AccessItem& item) { return static_cast<LONG>(item.role); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return NumberOf(child, state,
                        [](const AccessItem& item) { return static_cast<LONG>(item.state); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return TextOf(child, out, [](const AccessItem&) { return std::u16string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file != nullptr) {
            *file = nullptr;
        }
        if (topic != nullptr) {
            *topic = 0;
        }
        return window_ == nullptr ? RPC_E_DISCONNECTED : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return TextOf(child, out, [](const AccessItem&) { return std::u16string(); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) {
            return E_POINTER;
        }
        VariantInit(focus);
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        const AccessTree tree = Describe();
        if (tree.focusedChild > 0) {
            SetChild(focus, tree.focusedChild);
        } else if (GetFocus() == window_) {
            SetChild(focus, CHILDID_SELF);
        } else {
            return S_FALSE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) {
            return E_POINTER;
        }
        VariantInit(selection);
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        const AccessTree tree = Describe();
        for (std::size_t i = 0; i < tree.children.size(); ++i) {
            if ((tree.children[i].state & AccessSelected) != 0) {
                SetChild(selection, static_cast<LONG>(i + 1));
                return S_OK;
            }
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return TextOf(child, out, [](const AccessItem& item) { return item.defaultAction; });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override {
        return window_ == nullptr ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
            return E_POINTER;
        }
        const AccessTree tree = Describe();
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        const AccessItem* item = ItemOf(tree, child);
        if (item == nullptr) {
            return E_INVALIDARG;
        }
        POINT corner{item->place.left, item->place.top};
        ClientToScreen(window_, &corner);
        *left = corner.x;
        *top = corner.y;
        *width = item->place.width;
        *height = item->place.height;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) {
            return E_POINTER;
        }
        VariantInit(end);
        const AccessTree tree = Describe();
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        const LONG count = static_cast<LONG>(tree.children.size());
        const LONG from = start.vt == VT_I4 ? start.lVal : CHILDID_SELF;
        LONG to = 0;
        if (from == CHILDID_SELF) {
            to = direction == NAVDIR_FIRSTCHILD ? 1 : direction == NAVDIR_LASTCHILD ? count : 0;
        } else if (from >= 1 && from <= count) {
            const bool forward = direction == NAVDIR_NEXT || direction == NAVDIR_DOWN;
            const bool back = direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP;
            to = forward ? from + 1 : back ? from - 1 : 0;
        } else {
            return E_INVALIDARG;
        }
        if (to < 1 || to > count) {
            return S_FALSE;
        }
        SetChild(end, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (hit == nullptr) {
            return E_POINTER;
        }
        VariantInit(hit);
        const AccessTree tree = Describe();
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        POINT point{x, y};
        ScreenToClient(window_, &point);
        for (std::size_t i = 0; i < tree.children.size(); ++i) {
            if (Inside(tree.children[i].place, point)) {
                SetChild(hit, static_cast<LONG>(i + 1));
                return S_OK;
            }
        }
        RECT client{};
        GetClientRect(window_, &client);
        if (PtInRect(&client, point)) {
            SetChild(hit, CHILDID_SELF);
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        const AccessTree tree = Describe();
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        const AccessItem* item = ItemOf(tree, child);
        if (item == nullptr) {
            return E_INVALIDARG;
        }
        const LONG index = ChildIndex(tree, child);
        if (item->defaultAction.empty() || source_.act == nullptr || index <= 0) {
            return DISP_E_MEMBERNOTFOUND;
        }
        source_.act(window_, static_cast<int>(index));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    ~AccessibleObject() = default;

    AccessTree Describe() const {
        return window_ != nullptr ? source_.describe(window_) : AccessTree{};
    }

    // The 1-based child of `child`, 0 for the object itself, -1 for no item.
    static LONG ChildIndex(const AccessTree& tree, const VARIANT& child) {
        if (child.vt != VT_I4) {
            return -1;
        }
        if (child.lVal == CHILDID_SELF) {
            return 0;
        }
        return child.lVal >= 1 && child.lVal <= static_cast<LONG>(tree.children.size()) ? child.lVal
                                                                                        : -1;
    }
    static const AccessItem* ItemOf(const AccessTree& tree, const VARIANT& child) {
        const LONG index = ChildIndex(tree, child);
        if (index < 0) {
            return nullptr;
        }
        return index == 0 ? &tree.self : &tree.children[static_cast<std::size_t>(index - 1)];
    }
    static bool Inside(const AccessPlace& place, POINT point) {
        return point.x >= place.left && point.x < place.left + place.width &&
               point.y >= place.top && point.y < place.top + place.height;
    }

    template <typename Field>
    HRESULT TextOf(const VARIANT& child, BSTR* out, Field field) const {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        const AccessTree tree = Describe();
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        const AccessItem* item = ItemOf(tree, child);
        return item != nullptr ? AnswerText(field(*item), out) : E_INVALIDARG;
    }
    template <typename Field>
    HRESULT NumberOf(const VARIANT& child, VARIANT* out, Field field) const {
        if (out == nullptr) {
            return E_POINTER;
        }
        VariantInit(out);
        const AccessTree tree = Describe();
        if (window_ == nullptr) {
            return RPC_E_DISCONNECTED;
        }
        const AccessItem* item = ItemOf(tree, child);
        if (item == nullptr) {
            return E_INVALIDARG;
        }
        SetChild(out, field(*item));
        return S_OK;
    }

    HWND window_;
    AccessSource source_;
    ULONG references_ = 1;
};

// The object of each window that has been asked for one; the map holds the
// window's own reference.
std::map<HWND, AccessibleObject*>& Objects() {
    static std::map<HWND, AccessibleObject*> objects;
    return objects;
}

// COM on this thread, once: LresultFromObject marshals through it.
bool ComReady() {
    static const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return SUCCEEDED(started) || started == RPC_E_CHANGED_MODE;
}

}  // namespace

LRESULT AnswerAccessibleRequest(HWND window, WPARAM wParam, LPARAM lParam,
                                const AccessSource& source) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT || !ComReady()) {
        return 0;
    }
    AccessibleObject*& object = Objects()[window];
    if (object == nullptr) {
        object = new AccessibleObject(window, source);
    }
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    return result > 0 ? result : 0;
}

void ReleaseAccessibleObject(HWND window) {
    const auto found = Objects().find(window);
    if (found == Objects().end()) {
        return;
    }
    AccessibleObject* object = found->second;
    Objects().erase(found);
    object->Disconnect();
    object->Release();
}

int LiveAccessibleObjects() {
    return liveObjects;
}
