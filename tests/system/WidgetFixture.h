#pragma once

#include "tests/support/Product.h"
#include "tests/support/TempFolder.h"
#include "tools/frame/FunctionWindows.h"

namespace test {

// A test of the windows of Quelwidget.dll. The product runs from a folder of this process's own, so that a test may
// damage a data file while other test programs are running. Its NLSFile.xml has a second language, in which every text
// is the English one in brackets.
class WidgetTest : public ProductTest
{
public:
    explicit WidgetTest(loop::Options options = {});

protected:
    void TearDown() override;

    static const TempFolder& Installation();
    static void SwitchToBracketedTexts(const ProductDtm& dtm);

    // Opens the function and serves what that sets off. Item and Button look in the window that was opened last.
    frame::ControlWindow& Open(ProductDtm& dtm, frame::Function function);
    HWND Item(int id) const { return m_newest->Item(id); }
    HWND Button(const std::wstring& text) const { return m_newest->Button(text); }
    std::wstring TextOf(int id) const;

    // The texts of the labels and buttons of a dialog that are not in brackets.
    static std::vector<std::wstring> UntranslatedTexts(HWND dialog);

private:
    std::map<ProductDtm*, frame::FunctionWindows> m_windows;
    frame::ControlWindow* m_newest = nullptr;
};

} // namespace test
