#pragma once

#include "uiframework/Ids.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

class CApplicationViewBase;
class CLayoutVocabulary;
class CNavigationArea;
class CXmlNode;
class IApplicationView;
class ITextResource;
class IUIController;

// Reads one layout description into a control: its entries become tree items, its views go to the controller.
//
//   <UILayoutDescription>
//     <NavigationArea hide="0"> <Entry label="" assignedApplicationViewId="1" tag=""> <Entry/>... </Entry>
//     </NavigationArea> <ApplicationArea enableIconTooltip="0">
//       <GenericView viewId="1" layoutManager="DummyLayout" verticalDivider="0" autoSizeLables="0" helpContextId="0">
//         one element for each control
//       </GenericView>
//     </ApplicationArea>
//   </UILayoutDescription>
class CLayoutDescriptionParser
{
public:
    // What the element of every kind of view may say.
    struct ViewAttributes
    {
        // Raises the conversion's error for an autoSizeLables that is no boolean.
        explicit ViewAttributes(const CXmlNode& element);

        ViewId viewId;
        bool autoSizeLabels;
        HelpContextId helpContextId;
    };

    CLayoutDescriptionParser(const CLayoutVocabulary& vocabulary, IUIController& controller,
                             CNavigationArea& navigationArea, HWND parent, ITextResource* texts);

    // A text that is not well-formed changes nothing. When a view cannot be built, those before it stay.
    void Parse(const std::wstring& text) const;

    // The rest is for a vocabulary that builds views.
    IUIController& Controller() const { return m_controller; }
    HWND ParentWindow() const { return m_parent; }

    std::unique_ptr<IApplicationView> ParseGenericView(const CXmlNode& element, HWND parent) const;
    // Creates the window of a new view and fills it as a GenericView element says.
    void BuildGenericView(CApplicationViewBase& view, const CXmlNode& element, HWND parent) const;

    // Gives a new view's window its help context and font, and the view its controller.
    void SetUpView(IApplicationView& view, const ViewAttributes& attributes) const;
    // The label column width for the controls inside the element.
    static int LabelColumnWidth(const CXmlNode& element, const ViewAttributes& attributes, HWND viewWindow);

private:
    bool ParseNavigationArea(const CXmlNode& document) const;
    void ParseEntry(HTREEITEM parent, const CXmlNode& element) const;
    void ParseApplicationArea(const CXmlNode& document) const;
    static int MeasureWidestLabel(const CXmlNode& element, HWND viewWindow);

    const CLayoutVocabulary& m_vocabulary;
    IUIController& m_controller;
    CNavigationArea& m_navigationArea;
    HWND m_parent;
    ITextResource* m_texts;
};
