// A view class as the framework's wizard writes it.
#pragma once
#include "stdafx.h"
#include "Doc/MyDoc.h"

// AFX_EXT_CLASS stands between class and the class name.
class AFX_EXT_CLASS CMyView : public CScrollView
{
protected:
	CMyView();
	// A macro statement with no semicolon, followed by an access label.
	DECLARE_DYNCREATE(CMyView)

public:
	CMyDoc* GetDocument() const;
	virtual void OnDraw(CDC* pDC);
	virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
	virtual ~CMyView();

	int m_nZoom;
	static const UINT WM_REFRESH = WM_USER + 1;

	afx_msg void OnPaint();
	afx_msg void OnSize(UINT nType, int cx = 0, int cy = 0);
	// DECLARE_MESSAGE_MAP() has no semicolon and is directly followed by a member declaration.
	DECLARE_MESSAGE_MAP()
	void AfterMap();
};

// File-level macro lines, then the message-map block, before the constructor definition.
IMPLEMENT_DYNCREATE(CMyView, CScrollView)

BEGIN_MESSAGE_MAP(CMyView, CScrollView)
	ON_WM_PAINT()
	ON_WM_SIZE()
	ON_COMMAND(ID_VIEW_ZOOM, OnZoom)
END_MESSAGE_MAP()

CMyView::CMyView() : m_nZoom(1)
{
}

void CMyView::OnDraw(CDC* pDC)
{
	CMyDoc* pDoc = GetDocument();
	if (!pDoc)
		return;
	for (int i = 0; i < 10; i++) {
		pDC->TextOut(0, i * 10, _T("x"));
	}
}

// CALLBACK sits between the return type and the function name.
LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam)
{
	return ::CallNextHookEx(NULL, code, wParam, lParam);
}
