#pragma once

#include <memory>

class CFdtControlFactory;
class CLayoutDescriptionParser;
class CLayoutManagerFactory;
class CXmlNode;
class IApplicationView;

// The kinds of view, layout manager and control that a layout description may name. This is the framework's extension
// point: a library with more of them derives from it, and its controls hand that object to CFdtActiveXImpl.
class CLayoutVocabulary
{
public:
    static const CLayoutVocabulary& GetInstance();
    virtual ~CLayoutVocabulary() = default;

    // The view for a child element of ApplicationArea, or null for an unknown element.
    virtual std::unique_ptr<IApplicationView> CreateView(const CXmlNode& element,
                                                         const CLayoutDescriptionParser& parser) const;
    virtual const CLayoutManagerFactory& GetLayoutManagerFactory() const;
    virtual const CFdtControlFactory& GetControlFactory() const;
};
