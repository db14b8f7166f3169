// A COM interface declared with the SDK's macros, and its implementation.
#include <objbase.h>

DEFINE_GUID(IID_IShape, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb);

// Declares interface IShape deriving from IUnknown; its body holds method macros, not plain
// declarations.
DECLARE_INTERFACE_(IShape, IUnknown)
{
	// STDMETHOD wraps the name, THIS_ comes before the parameters, and PURE makes the method pure.
	STDMETHOD(QueryInterface)(THIS_ REFIID riid, void** ppv) PURE;
	STDMETHOD_(ULONG, AddRef)(THIS) PURE;
	STDMETHOD(Draw)(THIS_ HDC hdc, const RECT* prc) PURE;
};

class ATL_NO_VTABLE CShape :
	public CComObjectRootEx<CComSingleThreadModel>,
	public CComCoClass<CShape, &CLSID_Shape>,
	public IShape
{
public:
	// Macro statements without semicolons, running up to END_COM_MAP().
	DECLARE_REGISTRY_RESOURCEID(IDR_SHAPE)

	BEGIN_COM_MAP(CShape)
		COM_INTERFACE_ENTRY(IShape)
	END_COM_MAP()

	STDMETHOD(Draw)(HDC hdc, const RECT* prc);
};

// Out-of-class definition of the member declared through STDMETHOD(Draw).
STDMETHODIMP CShape::Draw(HDC hdc, const RECT* prc)
{
	return S_OK;
}

STDAPI DllCanUnloadNow(void);
