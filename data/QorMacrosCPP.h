// Qorvane C++ macros.
//
// The browser does not preprocess: it lexes each file as written and expands
// only the macros defined here (and in the user's UserMacrosCPP.h). These are
// the framework and library macros that wrap declarations in real code (the
// Windows SDK, MFC, ATL, the C library, Boost, JUCE, Qt, and the C libraries
// of a Linux system), so that the declarations inside them parse and the
// decorations around them vanish. A macro that makes a name (ncurses'
// NCURSES_SP_NAME) expands to the name the library declares.
// Each definition is read with its parameters; an invocation expands only
// when it has exactly as many arguments as the definition has parameters.

// ---------------------------------------------------------------------------
// Export, import and storage decorations
// ---------------------------------------------------------------------------
#define __declspec(x)
// Single-underscore spelling of the same decoration, erased with its argument, so
// `_declspec(dllimport) int g;` reads as `int g;`.
#define _declspec(x)
// A based pointer loses its base expression: `char __based(seg) *p` reads as `char *p`, leaving an
// ordinary pointer declarator.
#define __based(x)
#define __pragma(x)
#define DECLSPEC_IMPORT
#define DECLSPEC_EXPORT
#define DECLSPEC_NORETURN
#define DECLSPEC_NOTHROW
#define DECLSPEC_NOVTABLE
#define DECLSPEC_SELECTANY
#define DECLSPEC_NOINLINE
#define DECLSPEC_ADDRSAFE
// The interface identifier between the parentheses is dropped, so `struct DECLSPEC_UUID(...) IFoo`
// reads as `struct IFoo` and the type is indexed under its own name.
#define DECLSPEC_UUID(x)
// Alignment is erased with its operand; the struct that follows keeps its name and members.
#define DECLSPEC_ALIGN(x)
#define DECLSPEC_DEPRECATED
#define DECLSPEC_CACHEALIGN
#define AFX_EXT_CLASS
#define AFX_EXT_API
#define AFX_EXT_DATA
#define AFX_EXT_DATADEF
#define AFX_API_EXPORT
#define AFX_API_IMPORT
#define AFX_CLASS_EXPORT
#define AFX_CLASS_IMPORT
#define AFX_DATA_EXPORT
#define AFX_DATA_IMPORT
#define AFX_DATA
#define AFX_DATADEF
#define AFX_CORE_DATA
#define AFX_OLE_DATA
#define AFX_DB_DATA
#define AFX_NET_DATA
#define AFX_STATIC
#define AFX_STATIC_DATA
#define AFX_COMDAT
#define AFX_NOVTABLE
// Maps to the keyword rather than to nothing, so the definition that follows still carries an
// inline specifier.
#define AFX_INLINE inline
#define AFX_IMPORT_DATA
// The deprecation message argument goes with the macro; the declaration after it is untouched.
#define AFX_DEPRECATED(x)
#define ATL_NO_VTABLE
#define ATL_NOINLINE
// Mapped to the keyword so ATL helper definitions keep their inline specifier.
#define ATLINLINE inline
// Supplies the return type the real macro carries: `ATLAPI AtlAdvise(...)` reads as `HRESULT
// AtlAdvise(...)`, so the declaration is not left without a type.
#define ATLAPI HRESULT
// The trailing-underscore form takes the return type as its argument: `ATLAPI_(int) AtlFoo()`
// reads as `int AtlFoo()`. It is a separate name from ATLAPI, so both can be defined.
#define ATLAPI_(x) x
#define WINBASEAPI
#define WINUSERAPI
#define WINGDIAPI
#define WINADVAPI
#define WINSHELLAPI
// The bare form stands for an HRESULT-returning function; the underscore form that follows takes
// the type explicitly.
#define WINOLEAPI HRESULT
// `WINOLEAPI_(void) CoUninitialize(void);` reads as `void CoUninitialize(void);`.
#define WINOLEAPI_(type) type
#define WINMMAPI
#define WINCOMMCTRLAPI
// Same pair as the OLE macros above, for the shell API: the bare form returns HRESULT.
#define SHSTDAPI HRESULT
#define SHSTDAPI_(type) type
#define NTSYSAPI
#define NTSYSCALLAPI
// Builds the handle type the way the SDK does, by pasting: `DECLARE_HANDLE(HWND);` becomes `struct
// HWND__ { int unused; }; typedef struct HWND__* HWND;`. The semicolon after the invocation ends
// the typedef.
#define DECLARE_HANDLE(name) struct name##__ { int unused; }; typedef struct name##__* name

// ---------------------------------------------------------------------------
// Calling conventions and pointer qualifiers
// ---------------------------------------------------------------------------
#define __cdecl
#define __stdcall
#define __fastcall
#define __thiscall
#define __vectorcall
#define __clrcall
#define __pascal
#define _cdecl
#define _stdcall
#define _fastcall
#define _pascal
#define cdecl
#define pascal
// The compiler-specific inline spellings map to the keyword, so functions marked with them are
// read as inline definitions.
#define __inline inline
#define _inline inline
#define __forceinline inline
#define __w64
#define __ptr32
#define __ptr64
#define __unaligned
#define __restrict
#define __sptr
#define __uptr
#define WINAPI
#define WINAPIV
#define APIENTRY
#define APIPRIVATE
#define CALLBACK
#define PASCAL
#define NTAPI
#define FAR
#define NEAR
#define far
#define near
// Kept as the keyword, so `CONST char*` parameters stay const-qualified in the parsed signature.
#define CONST const
#define AFXAPI
#define AFXAPI_DATA
#define AFX_CDECL
#define afx_msg
#define STDAPICALLTYPE
#define STDAPIVCALLTYPE
#define STDMETHODCALLTYPE
#define STDMETHODVCALLTYPE
#define RPC_ENTRY
#define RPC_VAR_ENTRY
#define __RPC_FAR
#define __RPC_API
#define __RPC_USER
#define __RPC_STUB
#define __RPC_CALLEE
#define UNALIGNED
#define UNALIGNED64

// ---------------------------------------------------------------------------
// COM interfaces and methods
// ---------------------------------------------------------------------------
#define interface struct
// With PURE and THIS below, `STDMETHOD(Release)(THIS) PURE;` reads as `virtual HRESULT
// Release(void) = 0;`, a pure virtual member of the interface struct.
#define STDMETHOD(method) virtual HRESULT method
// Two parameters, return type first: `STDMETHOD_(ULONG, AddRef)(THIS) PURE;` reads as `virtual
// ULONG AddRef(void) = 0;`.
#define STDMETHOD_(type, method) virtual type method
// The variadic-call spellings expand exactly like the plain ones, since calling conventions are
// erased anyway.
#define STDMETHODV(method) virtual HRESULT method
#define STDMETHODV_(type, method) virtual type method
// Implementation side: no virtual, only the return type, so `STDMETHODIMP CFoo::Bar()` reads as
// `HRESULT CFoo::Bar()`.
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type
#define STDMETHODIMPV HRESULT
#define STDMETHODIMPV_(type) type
// Adds C linkage as well as the return type: `STDAPI DllRegisterServer(void);` reads as `extern
// "C" HRESULT DllRegisterServer(void);`.
#define STDAPI extern "C" HRESULT
#define STDAPI_(type) extern "C" type
#define STDAPIV extern "C" HRESULT
#define STDAPIV_(type) extern "C" type
// Same shape as STDMETHOD: the declaring forms are virtual, the IMP forms below are not.
#define IFACEMETHOD(method) virtual HRESULT method
#define IFACEMETHOD_(type, method) virtual type method
#define IFACEMETHODIMP HRESULT
#define IFACEMETHODIMP_(type) type
// Turns the trailing marker into a pure-specifier, completing `virtual ... = 0;`.
#define PURE = 0
// THIS stands for an empty parameter list, while THIS_ introduces further parameters and so
// vanishes: `(THIS_ int x)` reads as `(int x)`.
#define THIS void
#define THIS_
// `DECLARE_INTERFACE_(IFoo, IUnknown)` reads as `struct IFoo : public IUnknown`; the IID forms
// drop their identifier argument and keep the same shape.
#define DECLARE_INTERFACE(iface) struct iface
#define DECLARE_INTERFACE_(iface, baseiface) struct iface : public baseiface
#define DECLARE_INTERFACE_IID(iface, iid) struct iface
#define DECLARE_INTERFACE_IID_(iface, baseiface, iid) struct iface : public baseiface
// The identifier argument vanishes and the keyword remains, so `MIDL_INTERFACE(...) IFoo : public
// IUnknown` reads as a struct declaration with its base.
#define MIDL_INTERFACE(x) struct
#define BEGIN_INTERFACE
#define END_INTERFACE
// Twelve parameters: the name, one long, two words and eight bytes. Only the name survives, as an
// extern constant declaration; the initializer values are discarded.
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) extern "C" const GUID name
// Leaves only the linkage specification, so the declaration that follows gets C linkage.
#define EXTERN_C extern "C"
// Like DEFINE_GUID with the same twelve-argument shape, declaring the name as an extern IID.
#define EXTERN_GUID(itf, l1, s1, s2, c1, c2, c3, c4, c5, c6, c7, c8) extern "C" const IID itf

// ---------------------------------------------------------------------------
// Source annotations
// ---------------------------------------------------------------------------
#define IN
#define OUT
#define OPTIONAL
#define __in
#define __out
#define __inout
#define __in_opt
#define __out_opt
#define __inout_opt
#define __deref_out
#define __deref_out_opt
// Buffer-size annotations vanish with their size expression: `__in_ecount(n) const char* s` reads
// as `const char* s`.
#define __in_ecount(size)
#define __out_ecount(size)
#define __in_bcount(size)
#define __out_bcount(size)
#define __checkReturn
#define _In_
#define _In_opt_
#define _In_z_
#define _In_opt_z_
#define _Inout_
#define _Inout_opt_
#define _Out_
#define _Out_opt_
#define _Outptr_
#define _Outptr_opt_
#define _Outptr_result_maybenull_
#define _Reserved_
// The newer annotations behave the same way; only the parameter declaration after the annotation
// remains.
#define _In_reads_(size)
#define _In_reads_opt_(size)
#define _In_reads_bytes_(size)
#define _Out_writes_(size)
#define _Out_writes_opt_(size)
#define _Out_writes_bytes_(size)
#define _Out_writes_z_(size)
#define _Inout_updates_(size)
#define _Ret_maybenull_
#define _Ret_notnull_
#define _Check_return_
#define _Must_inspect_result_
#define _Use_decl_annotations_
// Annotations on return values and conditions drop their expressions; `_When_` needs both of its
// arguments to expand.
#define _Success_(expr)
#define _When_(expr, annotes)
#define _Printf_format_string_
#define _Null_terminated_
#define _Frees_ptr_
#define _Frees_ptr_opt_
#define _Post_invalid_

// ---------------------------------------------------------------------------
// MFC: run-time classes, dynamic creation, serialization
// ---------------------------------------------------------------------------
#define DECLARE_DYNAMIC(class_name)
// Run-time class and dynamic-creation declarations inside a class vanish, so they add no member to
// the tree.
#define DECLARE_DYNCREATE(class_name)
#define DECLARE_SERIAL(class_name)
// The IMPLEMENT forms at file scope vanish with all their arguments, leaving nothing between the
// surrounding definitions.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew, class_init)
// Keeps the class name, so `RUNTIME_CLASS(CMyView)` reads as `CMyView` and the reference to the
// class survives.
#define RUNTIME_CLASS(class_name) class_name
#define DECLARE_OLECREATE(class_name)
#define DECLARE_OLECREATE_EX(class_name)
// Thirteen parameters: the class, its external name and the eleven parts of its class identifier.
// The invocation disappears entirely.
#define IMPLEMENT_OLECREATE(class_name, external_name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)
#define IMPLEMENT_OLECREATE_EX(class_name, external_name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)
#define DECLARE_OLETYPELIB(class_name)
#define IMPLEMENT_OLETYPELIB(class_name, tlid, wVerMajor, wVerMinor)
#define DECLARE_OLECTLTYPE(class_name)
#define IMPLEMENT_OLECTLTYPE(class_name, idsUserTypeName, dwOleMisc)
#define DECLARE_PROPPAGEIDS(class_name)
#define BEGIN_PROPPAGEIDS(class_name, count)
#define PROPPAGEID(clsid)
#define END_PROPPAGEIDS(class_name)
#define DECLARE_DYNAMIC_CLASS(class_name)

// ---------------------------------------------------------------------------
// MFC: message, command, dispatch, event and interface maps
// ---------------------------------------------------------------------------
// The declaring macros leave the access where the framework leaves it.
#define DECLARE_MESSAGE_MAP() protected:
// Each of these is invoked with empty parentheses, which matches the empty parameter list. Members
// declared after it read as protected until the next access specifier.
#define DECLARE_DISPATCH_MAP() protected:
#define DECLARE_EVENT_MAP() protected:
#define DECLARE_EVENTSINK_MAP() protected:
#define DECLARE_INTERFACE_MAP() protected:
#define DECLARE_CONNECTION_MAP() protected:
#define DECLARE_OLECMD_MAP() protected:
#define DECLARE_DHTML_EVENT_MAP() protected:
// Map blocks contribute nothing: the BEGIN and END lines and every entry between them expand to
// empty text.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)
#define END_MESSAGE_MAP()
#define BEGIN_DISPATCH_MAP(theClass, baseClass)
#define END_DISPATCH_MAP()
#define BEGIN_EVENT_MAP(theClass, baseClass)
#define END_EVENT_MAP()
#define BEGIN_EVENTSINK_MAP(theClass, baseClass)
#define END_EVENTSINK_MAP()
#define BEGIN_INTERFACE_MAP(theClass, theBase)
#define END_INTERFACE_MAP()
#define INTERFACE_PART(theClass, iid, localClass)
#define INTERFACE_AGGREGATE(theClass, theAggr)
#define BEGIN_CONNECTION_MAP(theClass, theBase)
#define END_CONNECTION_MAP()
#define CONNECTION_PART(theClass, iid, localClass)
#define BEGIN_OLECMD_MAP(theClass, baseClass)
#define END_OLECMD_MAP()
// Opens a nested class named by pasting: `BEGIN_INTERFACE_PART(Dispatch, IDispatch)` reads as
// `class XDispatch : public IDispatch { public:`. It must be paired with END_INTERFACE_PART, or
// the braces will not balance.
#define BEGIN_INTERFACE_PART(localClass, baseClass) class X##localClass : public baseClass { public:
#define BEGIN_INTERFACE_PART_DERIVE(localClass, baseClass) class X##localClass : public baseClass { public:
// Closes the nested class and declares its member: `END_INTERFACE_PART(Dispatch)` reads as `}
// m_xDispatch; friend class XDispatch;`.
#define END_INTERFACE_PART(localClass) } m_x##localClass; friend class X##localClass;
#define END_INTERFACE_PART_STATIC(localClass) } m_x##localClass; friend class X##localClass;
#define INIT_INTERFACE_PART(theClass, localClass)
// Method prologues inside part implementations vanish, leaving the function body as written.
#define METHOD_PROLOGUE(theClass, localClass)
#define METHOD_PROLOGUE_EX(theClass, localClass)
#define METHOD_PROLOGUE_EX_(theClass, localClass)
// The connection-point variant of the same pairing opens a nested class derived from
// CConnectionPoint, and END_CONNECTION_PART closes it.
#define BEGIN_CONNECTION_PART(theClass, localClass) class X##localClass : public CConnectionPoint { public:
#define END_CONNECTION_PART(localClass) } m_x##localClass; friend class X##localClass;
// Message-map entries name a handler but declare nothing, so each one expands to empty text inside
// its map block.
#define ON_COMMAND(id, memberFxn)
#define ON_COMMAND_EX(id, memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)
#define ON_CONTROL(wNotifyCode, id, memberFxn)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)
#define ON_MESSAGE(message, memberFxn)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)
#define ON_THREAD_MESSAGE(message, memberFxn)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)
#define ON_BN_CLICKED(id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn)
// The window-message entries take no arguments; each one is written with empty parentheses and
// vanishes.
#define ON_WM_ACTIVATE()
#define ON_WM_ACTIVATEAPP()
#define ON_WM_CANCELMODE()
#define ON_WM_CAPTURECHANGED()
#define ON_WM_CHAR()
#define ON_WM_CLOSE()
#define ON_WM_CONTEXTMENU()
#define ON_WM_COPYDATA()
#define ON_WM_CREATE()
#define ON_WM_CTLCOLOR()
#define ON_WM_CTLCOLOR_REFLECT()
#define ON_WM_DESTROY()
#define ON_WM_DRAWITEM()
#define ON_WM_DROPFILES()
#define ON_WM_ENABLE()
#define ON_WM_ERASEBKGND()
#define ON_WM_GETDLGCODE()
#define ON_WM_GETMINMAXINFO()
#define ON_WM_HELPINFO()
#define ON_WM_HSCROLL()
#define ON_WM_INITMENU()
#define ON_WM_INITMENUPOPUP()
#define ON_WM_KEYDOWN()
#define ON_WM_KEYUP()
#define ON_WM_KILLFOCUS()
#define ON_WM_LBUTTONDBLCLK()
#define ON_WM_LBUTTONDOWN()
#define ON_WM_LBUTTONUP()
#define ON_WM_MBUTTONDOWN()
#define ON_WM_MBUTTONUP()
#define ON_WM_MEASUREITEM()
#define ON_WM_MENUSELECT()
#define ON_WM_MOUSEACTIVATE()
#define ON_WM_MOUSEHWHEEL()
#define ON_WM_MOUSELEAVE()
#define ON_WM_MOUSEMOVE()
#define ON_WM_MOUSEWHEEL()
#define ON_WM_MOVE()
#define ON_WM_MOVING()
#define ON_WM_NCACTIVATE()
#define ON_WM_NCCALCSIZE()
#define ON_WM_NCCREATE()
#define ON_WM_NCDESTROY()
#define ON_WM_NCHITTEST()
#define ON_WM_NCLBUTTONDOWN()
#define ON_WM_NCMOUSEMOVE()
#define ON_WM_NCPAINT()
#define ON_WM_PAINT()
#define ON_WM_PALETTECHANGED()
#define ON_WM_PARENTNOTIFY()
#define ON_WM_QUERYDRAGICON()
#define ON_WM_QUERYNEWPALETTE()
#define ON_WM_RBUTTONDBLCLK()
#define ON_WM_RBUTTONDOWN()
#define ON_WM_RBUTTONUP()
#define ON_WM_SETCURSOR()
#define ON_WM_SETFOCUS()
#define ON_WM_SETTINGCHANGE()
#define ON_WM_SHOWWINDOW()
#define ON_WM_SIZE()
#define ON_WM_SIZING()
#define ON_WM_SYSCHAR()
#define ON_WM_SYSCOLORCHANGE()
#define ON_WM_SYSCOMMAND()
#define ON_WM_SYSKEYDOWN()
#define ON_WM_SYSKEYUP()
#define ON_WM_TIMECHANGE()
#define ON_WM_TIMER()
#define ON_WM_VSCROLL()
#define ON_WM_WINDOWPOSCHANGED()
#define ON_WM_WINDOWPOSCHANGING()
// Dispatch and event entries carry type and parameter-list arguments. Every argument must be
// present for the entry to expand and vanish.
#define DISP_FUNCTION(theClass, szExternalName, pfnMember, vtRetVal, vtsParams)
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams)
#define DISP_PROPERTY(theClass, szExternalName, memberName, vtPropType)
#define DISP_PROPERTY_EX(theClass, szExternalName, pfnGet, pfnSet, vtPropType)
#define DISP_PROPERTY_EX_ID(theClass, szExternalName, dispid, pfnGet, pfnSet, vtPropType)
#define DISP_PROPERTY_NOTIFY(theClass, szExternalName, memberName, pfnAfterSet, vtPropType)
#define DISP_PROPERTY_PARAM(theClass, szExternalName, pfnGet, pfnSet, vtPropType, vtsParams)
#define DISP_DEFVALUE(theClass, szExternalName)
#define EVENT_CUSTOM(pszName, pfnFire, vtsParams)
#define EVENT_CUSTOM_ID(pszName, dispid, pfnFire, vtsParams)
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams)
#define ON_OLECMD(pguid, olecmdid, id)

// ---------------------------------------------------------------------------
// ATL and WTL: COM, object, message, sink and property maps
// ---------------------------------------------------------------------------
#define BEGIN_COM_MAP(x)
// ATL and WTL map entries are erased like the MFC ones, so a class body keeps only its real
// declarations.
#define END_COM_MAP()
#define COM_INTERFACE_ENTRY(x)
#define COM_INTERFACE_ENTRY2(x, x2)
#define COM_INTERFACE_ENTRY_IID(iid, x)
#define COM_INTERFACE_ENTRY2_IID(iid, x, x2)
#define COM_INTERFACE_ENTRY_AGGREGATE(iid, punk)
#define COM_INTERFACE_ENTRY_CHAIN(classname)
#define COM_INTERFACE_ENTRY_TEAR_OFF(iid, x)
#define COM_INTERFACE_ENTRY_IMPL(x)
#define BEGIN_MSG_MAP(theClass)
#define BEGIN_MSG_MAP_EX(theClass)
#define END_MSG_MAP()
#define ALT_MSG_MAP(msgMapID)
#define MESSAGE_HANDLER(msg, func)
#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)
#define COMMAND_HANDLER(id, code, func)
#define COMMAND_ID_HANDLER(id, func)
#define COMMAND_CODE_HANDLER(code, func)
#define COMMAND_RANGE_HANDLER(idFirst, idLast, func)
#define NOTIFY_HANDLER(id, cd, func)
#define NOTIFY_ID_HANDLER(id, func)
#define NOTIFY_CODE_HANDLER(cd, func)
#define CHAIN_MSG_MAP(theChainClass)
#define CHAIN_MSG_MAP_MEMBER(theChainMember)
#define DEFAULT_REFLECTION_HANDLER()
#define REFLECT_NOTIFICATIONS()
#define BEGIN_SINK_MAP(_class)
#define END_SINK_MAP()
#define SINK_ENTRY(id, dispid, fn)
#define SINK_ENTRY_EX(id, iid, dispid, fn)
#define SINK_ENTRY_INFO(id, iid, dispid, fn, info)
#define BEGIN_CONNECTION_POINT_MAP(x)
#define END_CONNECTION_POINT_MAP()
#define CONNECTION_POINT_ENTRY(iid)
#define BEGIN_PROP_MAP(theClass)
#define END_PROP_MAP()
#define PROP_ENTRY(szDesc, dispid, clsid)
#define PROP_ENTRY_EX(szDesc, dispid, clsid, iidDispatch)
#define PROP_PAGE(clsid)
#define PROP_DATA_ENTRY(szDesc, member, vt)
#define BEGIN_OBJECT_MAP(x)
#define END_OBJECT_MAP()
#define OBJECT_ENTRY(clsid, class)
#define OBJECT_ENTRY_AUTO(clsid, class)
#define OBJECT_ENTRY_NON_CREATEABLE(class)
#define OBJECT_ENTRY_NON_CREATEABLE_EX_AUTO(clsid, class)
#define BEGIN_CATEGORY_MAP(x)
#define END_CATEGORY_MAP()
#define IMPLEMENTED_CATEGORY(catid)
#define BEGIN_UPDATE_UI_MAP(thisClass)
#define END_UPDATE_UI_MAP()
#define UPDATE_ELEMENT(nID, wType)
#define BEGIN_DDX_MAP(thisClass)
#define END_DDX_MAP()
#define BEGIN_DLGRESIZE_MAP(thisClass)
#define END_DLGRESIZE_MAP()
#define DLGRESIZE_CONTROL(id, flags)
// Registry, aggregation, class-factory and window-class declarations inside a class body all
// expand to nothing.
#define DECLARE_REGISTRY_RESOURCE(x)
#define DECLARE_REGISTRY_RESOURCEID(x)
#define DECLARE_REGISTRY_APPID_RESOURCEID(resid, appid)
#define DECLARE_NO_REGISTRY()
#define DECLARE_PROTECT_FINAL_CONSTRUCT()
#define DECLARE_NOT_AGGREGATABLE(x)
#define DECLARE_AGGREGATABLE(x)
#define DECLARE_ONLY_AGGREGATABLE(x)
#define DECLARE_POLY_AGGREGATABLE(x)
#define DECLARE_GET_CONTROLLING_UNKNOWN()
#define DECLARE_CLASSFACTORY()
#define DECLARE_CLASSFACTORY_EX(cf)
#define DECLARE_CLASSFACTORY_SINGLETON(obj)
#define DECLARE_LIBID(libid)
#define DECLARE_WND_CLASS(WndClassName)
#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)
#define DECLARE_WND_SUPERCLASS(WndClassName, OrigWndClassName)
#define DECLARE_FRAME_WND_CLASS(WndClassName, uCommonResourceID)
#define DECLARE_OLEMISC_STATUS(x)
#define DECLARE_VIEW_STATUS(statusFlags)
#define DECLARE_STATIC_REGISTRY_RESOURCEID(x)
#define OBJECT_ENTRY_AUTO_CLASS(clsid, class)

// ---------------------------------------------------------------------------
// C and C++ library headers: visibility, attribute and linkage decorations
// ---------------------------------------------------------------------------
#define __attribute__(x)
// Attributes are erased with their parenthesized argument, so `void f()
// __attribute__((noreturn));` reads as `void f();`.
#define __attribute(x)
// An assembler-name suffix vanishes with its string: `int f(int) __asm__("name");` reads as `int
// f(int);`, so the function is indexed under its C name.
#define __asm__(x)
#define __asm(x)
#define __extension__
#define __restrict__
// The GNU inline spellings map to the keyword.
#define __inline__ inline
#define __always_inline inline
#define __THROW
#define __THROWNL
// Unwraps the declarator it surrounds: `__NTH (f (int x))` reads as `f (int x)`.
#define __NTH(fct) fct
#define __wur
// The argument-index list of a non-null attribute vanishes with it.
#define __nonnull(params)
#define __attribute_pure__
#define __attribute_const__
#define __attribute_malloc__
#define __attribute_deprecated__
#define __attribute_warn_unused_result__
#define __attribute_noinline__
#define __attribute_used__
#define __attr_access(x)
#define __attr_dealloc(dealloc, argno)
#define __attr_dealloc_free
#define __fortify_function
#define __returns_nonnull
// Opens a C-linkage block that __END_DECLS closes with a single brace, so the declarations between
// them parse as the contents of one block.
#define __BEGIN_DECLS extern "C" {
#define __END_DECLS }
#define __LEAF
#define __LEAF_ATTR
#define __NTHNL(fct) fct
#define __COLD
#define __attribute_format_arg__(x)
#define __attribute_format_strfmon__(a, b)
#define __attribute_nonstring__
#define __attribute_alloc_size__(params)
#define __attribute_alloc_align__(param)
#define __attribute_copy__(arg)
#define __attribute_artificial__
#define __attribute_maybe_unused__
#define __attribute_deprecated_msg__(msg)
#define __attr_access_none(argno)
#define __fortified_attr_access(a, i, s)
// Keeps a declaration of the name and drops the diagnostic message: `__errordecl (bad, "msg")`
// reads as `extern void bad (void)`.
#define __errordecl(name, msg) extern void name (void)
#define __warndecl(name, msg) extern void name (void)
#define __extern_inline extern inline
#define __extern_always_inline extern inline
#define __restrict_arr
#define __REDIRECT_LDBL(name, proto, alias) name proto
#define __REDIRECT_NTH_LDBL(name, proto, alias) name proto
#define _Noreturn
// Keeps the public name and its prototype and drops the alias: `extern int __REDIRECT (foo, (int
// x), foo64);` reads as `extern int foo (int x);`.
#define __REDIRECT(name, proto, alias) name proto
#define __REDIRECT_NTH(name, proto, alias) name proto
#define __REDIRECT_NTHNL(name, proto, alias) name proto
#define _GLIBCXX_VISIBILITY(V)
#define _GLIBCXX_BEGIN_NAMESPACE_VERSION
#define _GLIBCXX_END_NAMESPACE_VERSION
#define _GLIBCXX_BEGIN_NAMESPACE_CXX11
#define _GLIBCXX_END_NAMESPACE_CXX11
#define _GLIBCXX_BEGIN_NAMESPACE_CONTAINER
#define _GLIBCXX_END_NAMESPACE_CONTAINER
#define _GLIBCXX_CONSTEXPR
// Kept as const, so class constants written with this macro still read as constant members.
#define _GLIBCXX_USE_CONSTEXPR const
#define _GLIBCXX14_CONSTEXPR
#define _GLIBCXX17_CONSTEXPR
#define _GLIBCXX20_CONSTEXPR
#define _GLIBCXX23_CONSTEXPR
#define _GLIBCXX_NODISCARD
// Both spellings become the keyword, so the exception specification shows on the parsed function.
#define _GLIBCXX_NOEXCEPT noexcept
#define _GLIBCXX_USE_NOEXCEPT noexcept
#define _GLIBCXX_NOTHROW
#define _GLIBCXX_PURE
#define _GLIBCXX_CONST
#define _GLIBCXX_NORETURN
#define _GLIBCXX_DEPRECATED
#define _GLIBCXX_DEPRECATED_SUGGEST(ALT)
#define _GLIBCXX17_DEPRECATED
#define _GLIBCXX20_DEPRECATED(MSG)
#define _GLIBCXX17_INLINE inline
// A dynamic exception specification vanishes together with its type list.
#define _GLIBCXX_THROW(E)
#define _GLIBCXX_TXN_SAFE
#define _GLIBCXX_TXN_SAFE_DYN
// The library's forced and plain inline spellings map to the keyword.
#define BOOST_FORCEINLINE inline
#define BOOST_NOINLINE
#define BOOST_NORETURN
#define BOOST_CONSTEXPR
#define BOOST_CXX14_CONSTEXPR
// Kept as const, so `static BOOST_CONSTEXPR_OR_CONST int n = 3;` reads as `static const int n =
// 3;`.
#define BOOST_CONSTEXPR_OR_CONST const
#define BOOST_STATIC_CONSTEXPR static const
#define BOOST_NOEXCEPT noexcept
#define BOOST_NOEXCEPT_OR_NOTHROW noexcept
// Passes the condition through: `BOOST_NOEXCEPT_IF(true)` reads as `noexcept(true)`.
#define BOOST_NOEXCEPT_IF(Predicate) noexcept(Predicate)
#define BOOST_SYMBOL_VISIBLE
#define BOOST_SYMBOL_EXPORT
#define BOOST_SYMBOL_IMPORT
#define BOOST_ATTRIBUTE_NODISCARD
#define BOOST_ATTRIBUTE_UNUSED
// `BOOST_STATIC_CONSTANT(bool, value = true);` reads as `static const bool value = true;`, so
// `value` appears as a member.
#define BOOST_STATIC_CONSTANT(type, assignment) static const type assignment
#define BOOST_STATIC_ASSERT(x)
#define BOOST_STATIC_ASSERT_MSG(x, msg)
// A two-argument assertion vanishes and leaves only its semicolon. The one-argument form has a
// different argument count and is therefore left as written.
#define static_assert(condition, message)
#define BOOST_DEDUCED_TYPENAME typename
// Opens two namespaces at once, and the matching END macro closes both braces, so the pair must
// balance.
#define BOOST_HANA_NAMESPACE_BEGIN namespace boost { namespace hana {
#define BOOST_HANA_NAMESPACE_END } }
// The logging and spirit pairs each open and close a single nested namespace.
#define BOOST_LOG_OPEN_NAMESPACE namespace log {
#define BOOST_LOG_CLOSE_NAMESPACE }
#define BOOST_SPIRIT_CLASSIC_NAMESPACE_BEGIN namespace classic {
#define BOOST_SPIRIT_CLASSIC_NAMESPACE_END }
#define BOOST_NESTED_TEMPLATE template
#define BOOST_GPU_ENABLED
#define BOOST_CXX14_CONSTEXPR_OR_CONST const
#define BOOST_INLINE_CONSTEXPR constexpr
#define BOOST_INLINE_VARIABLE inline
#define BOOST_NOEXCEPT_EXPR(Expression) noexcept(Expression)
// Joins the signature and body: `BOOST_DEFAULTED_FUNCTION(foo(), {})` reads as `foo() {}`.
#define BOOST_DEFAULTED_FUNCTION(fun, body) fun body
// Supplies its own semicolon: `BOOST_DELETED_FUNCTION(foo(foo const&))` reads as `foo(foo const&)
// = delete;`.
#define BOOST_DELETED_FUNCTION(fun) fun = delete;
#define BOOST_EXPLICIT_OPERATOR_BOOL()
#define BOOST_EXPLICIT_OPERATOR_BOOL_NOEXCEPT()
#define BOOST_CONSTEXPR_EXPLICIT_OPERATOR_BOOL()
#define BOOST_MOVABLE_BUT_NOT_COPYABLE(TYPE)
#define BOOST_COPYABLE_AND_MOVABLE(TYPE)
#define BOOST_COPYABLE_AND_MOVABLE_ALT(TYPE)
#define BOOST_THREAD_DECL
#define BOOST_SYSTEM_DECL
#define BOOST_FILESYSTEM_DECL
#define BOOST_REGEX_DECL
#define BOOST_REGEX_CALL
#define BOOST_SERIALIZATION_DECL
#define BOOST_ARCHIVE_DECL
#define BOOST_LOG_API
#define BOOST_ASIO_DECL
#define BOOST_ASIO_NODISCARD
#define BOOST_PROGRAM_OPTIONS_DECL
// Module-specific inline spellings all map to the keyword.
#define BOOST_CHRONO_INLINE inline
#define BOOST_MATH_NOEXCEPT(T) noexcept
#define BOOST_MATH_GPU_ENABLED
#define BOOST_UBLAS_INLINE inline
#define BOOST_UBLAS_TYPENAME typename
#define BOOST_QVM_INLINE inline
#define BOOST_QVM_FORCEINLINE inline
#define BOOST_QVM_INLINE_TRIVIAL inline
#define BOOST_QVM_INLINE_CRITICAL inline
#define BOOST_QVM_INLINE_OPERATIONS inline
#define BOOST_QVM_INLINE_RECURSION inline
#define BOOST_JSON_DECL
#define BOOST_URL_DECL
#define BOOST_BEAST_DECL
#define BOOST_INTRUSIVE_FORCEINLINE inline
#define BOOST_CONTAINER_FORCEINLINE inline
#define BOOST_MOVE_FORCEINLINE inline

// ---------------------------------------------------------------------------
// Libraries of the C headers: ncurses, zlib, SQLite, libpng, libjpeg, expat,
// GLib, X11, Python, libcurl
// ---------------------------------------------------------------------------
#define NCURSES_EXPORT(type) type
// Passes the type through, so `NCURSES_EXPORT_VAR(int) COLS;` reads as `int COLS;`.
#define NCURSES_EXPORT_VAR(type) type
#define NCURSES_IMPEXP
#define NCURSES_API
#define NCURSES_INLINE inline
// `NCURSES_SP_NAME(newterm)` reads as `newterm_sp`.
#define NCURSES_SP_NAME(name) name##_sp
// `NCURSES_WRAPPED_VAR(int, COLS);` reads as `extern int COLS;`.
#define NCURSES_WRAPPED_VAR(type, name) extern type name
#define NCURSES_CONST const
#define GCC_PRINTFLIKE(fmt, var)
#define GCC_SCANFLIKE(fmt, var)
#define GCC_NORETURN
#define GCC_UNUSED
#define GCC_DEPRECATED(msg)
#define FORM_EXPORT(type) type
#define FORM_EXPORT_VAR(type) type
#define MENU_EXPORT(type) type
#define MENU_EXPORT_VAR(type) type
#define PANEL_EXPORT(type) type
// Passes the parameter list through: `uLong zlibCompileFlags OF((void));` reads as `uLong
// zlibCompileFlags (void);`.
#define OF(args) args
#define ZEXTERN extern
#define ZEXPORT
#define ZEXPORTVA
#define SQLITE_API
#define SQLITE_EXTERN extern
#define SQLITE_DEPRECATED
#define SQLITE_EXPERIMENTAL
#define SQLITE_CDECL
#define SQLITE_APICALL
#define SQLITE_STDCALL
#define SQLITE_CALLBACK
#define SQLITE_SYSAPI
#define PNG_IMPEXP
#define PNGAPI
#define PNGCAPI
#define PNGCBAPI
// Drops the ordinal and rebuilds the declaration: `PNG_EXPORT(1, png_uint_32,
// png_access_version_number, (void));` reads as `png_uint_32 png_access_version_number (void);`.
#define PNG_EXPORT(ordinal, type, name, args) type name args
#define PNG_EXPORTA(ordinal, type, name, args, attributes) type name args
// A removed function expands to nothing, so it never appears in the index.
#define PNG_REMOVED(ordinal, type, name, args, attributes)
#define PNG_FP_EXPORT(ordinal, type, name, args) type name args
#define PNG_FIXED_EXPORT(ordinal, type, name, args) type name args
#define PNG_FUNCTION(type, name, args, attributes) type name args
#define PNG_DEPRECATED
#define PNG_ALLOCATED
#define PNG_NORETURN
#define PNG_PRIVATE
#define PNG_RESTRICT
// Together with JPP, `EXTERN(void) jpeg_destroy JPP((j_common_ptr cinfo));` reads as `extern void
// jpeg_destroy (j_common_ptr cinfo);`.
#define EXTERN(type) extern type
#define JPP(arglist) arglist
#define XMLPARSEAPI(type) type
#define XMLCALL
#define XMLIMPORT
#define XML_ATTR_MALLOC
#define XML_ATTR_ALLOC_SIZE(x)
// GLib's pair opens and closes a C-linkage block, just as __BEGIN_DECLS does.
#define G_BEGIN_DECLS extern "C" {
#define G_END_DECLS }
#define G_GNUC_CONST
#define G_GNUC_PURE
#define G_GNUC_MALLOC
#define G_GNUC_NULL_TERMINATED
#define G_GNUC_WARN_UNUSED_RESULT
#define G_GNUC_DEPRECATED
#define G_GNUC_PRINTF(format_idx, arg_idx)
#define G_GNUC_SCANF(format_idx, arg_idx)
#define G_GNUC_NORETURN
#define G_GNUC_UNUSED
#define G_GNUC_BEGIN_IGNORE_DEPRECATIONS
#define G_GNUC_END_IGNORE_DEPRECATIONS
// Mapped to static inline, so the definitions that follow read as file-local inline functions.
#define G_INLINE_FUNC static inline
#define GLIB_AVAILABLE_IN_ALL
#define GLIB_VAR extern
#define _X_EXPORT
#define _X_HIDDEN
#define _X_DEPRECATED
#define _X_NORETURN
#define _X_SENTINEL(x)
#define _X_ATTRIBUTE_PRINTF(x, y)
// X11's prototype brackets open and close a C-linkage block and must be used as a pair.
#define _XFUNCPROTOBEGIN extern "C" {
#define _XFUNCPROTOEND }
// `PyAPI_FUNC(int) Py_IsInitialized(void);` reads as `int Py_IsInitialized(void);`, while the data
// form adds extern.
#define PyAPI_FUNC(RTYPE) RTYPE
#define PyAPI_DATA(RTYPE) extern RTYPE
#define CURL_EXTERN

// ---------------------------------------------------------------------------
// JUCE: export, calling-convention, warning and class-helper macros
// ---------------------------------------------------------------------------
#define JUCE_API
#define JUCE_CALLTYPE
#define JUCE_VECTOR_CALLTYPE
#define JUCE_PUBLIC_FUNCTION
// Kept as the standard attribute rather than erased.
#define JUCE_NODISCARD [[nodiscard]]
#define JUCE_CONSTEXPR constexpr
#define JUCE_PACKED
// `JUCE_COMCALL Foo() = 0;` reads as `virtual HRESULT Foo() = 0;`.
#define JUCE_COMCALL virtual HRESULT
#define JUCE_COMRESULT HRESULT
// Drops the identifier argument: `JUCE_COMCLASS(IFoo, ...)` reads as `struct IFoo`. The IUnknown
// form also adds the base class.
#define JUCE_COMCLASS(name, guid) struct name
#define JUCE_IUNKNOWNCLASS(name, guid) struct name : public IUnknown
// Class-helper macros inside a class body vanish, leaving only the members written in the class.
#define JUCE_DECLARE_NON_COPYABLE(className)
#define JUCE_DECLARE_NON_MOVEABLE(className)
#define JUCE_LEAK_DETECTOR(OwnerClass)
#define JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(className)
#define JUCE_DECLARE_WEAK_REFERENCEABLE(Class)
#define JUCE_PREVENT_HEAP_ALLOCATION
#define JUCE_DECLARE_SINGLETON(Classname, doNotRecreateAfterDeletion)
#define JUCE_DECLARE_SINGLETON_SINGLETHREADED(Classname, doNotRecreateAfterDeletion)
#define JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(Classname)
#define JUCE_BEGIN_IGNORE_WARNINGS_MSVC(warnings)
#define JUCE_END_IGNORE_WARNINGS_MSVC
#define JUCE_END_IGNORE_WARNINGS_GCC_LIKE
#define JUCE_BEGIN_NO_SANITIZE(warnings)
#define JUCE_END_NO_SANITIZE
// Keeps the wrapped declaration, and the body when one is given, so deprecated functions are still
// indexed.
#define JUCE_DEPRECATED(functionDef) functionDef
#define JUCE_DEPRECATED_WITH_BODY(functionDef, body) functionDef body
#define JUCE_DEPRECATED_ATTRIBUTE

// ---------------------------------------------------------------------------
// Qt: meta-object declarations inside classes
// ---------------------------------------------------------------------------
#define Q_OBJECT
#define Q_GADGET
#define Q_INTERFACES(x)
// The property text goes away as a single argument, so `Q_PROPERTY(int x READ x)` leaves nothing
// in the class.
#define Q_PROPERTY(text)
#define Q_ENUM(x)
#define Q_ENUMS(x)
#define Q_FLAG(x)
#define Q_FLAGS(x)
#define Q_CLASSINFO(name, value)
#define Q_DISABLE_COPY(Class)
#define Q_DECLARE_PRIVATE(Class)
#define Q_DECLARE_PUBLIC(Class)
#define Q_DECLARE_METATYPE(TYPE)
#define Q_INVOKABLE
#define Q_SCRIPTABLE
#define Q_DECL_EXPORT
#define Q_DECL_IMPORT
#define Q_DECL_OVERRIDE override
#define Q_DECL_FINAL final
#define Q_DECL_CONSTEXPR
#define Q_DECL_NOEXCEPT noexcept
#define Q_REQUIRED_RESULT
#define slots
#define Q_SLOTS
// `Q_SIGNALS:` reads as `public:`. Because `slots` is empty, `public slots:` reads as `public :`.
#define Q_SIGNALS public
#define Q_EMIT
#define Q_CORE_EXPORT
#define Q_GUI_EXPORT
#define Q_WIDGETS_EXPORT
#define Q_NETWORK_EXPORT
#define Q_DECL_CONSTEXPR constexpr
// Mapped to the keyword, so functions marked with it read as constexpr.
#define Q_DECL_RELAXED_CONSTEXPR constexpr
#define Q_DECL_DEPRECATED
#define Q_DECL_DEPRECATED_X(text)
#define Q_DECL_UNUSED
#define Q_DECL_COLD_FUNCTION
#define Q_NAMESPACE
#define QT_BEGIN_NAMESPACE
#define QT_END_NAMESPACE
