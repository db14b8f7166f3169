// IQorFilterEditHandler: what a filter box asks before it handles a key.
//
// Every key press and every character typed into a filter box goes to its
// handler first (the panel; FilterBoxKeys.h holds the panel's answers); an
// answer of false swallows it. Keys are Qt key codes (Qt::Key), with
// Shift+Tab given as Qt::Key_Tab and `shift`; characters are code points.
#pragma once

class CQorFilterEdit;

class IQorFilterEditHandler {
public:
    // True lets the edit process the key.
    virtual bool onEditKeyDown(CQorFilterEdit& edit, int key, bool ctrl, bool alt, bool shift) = 0;
    // True lets the edit process the character.
    virtual bool onEditChar(CQorFilterEdit& edit, char32_t character, bool ctrl, bool alt,
                            bool shift) = 0;

protected:
    ~IQorFilterEditHandler() = default;
};
