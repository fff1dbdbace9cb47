#include "dtmbaselibrary/model/Documentation.h"
#include "tests/support/Failure.h"
#include "tests/support/RefusingXmlLoader.h"
#include "tests/support/XmlOutline.h"

TEST(Documentation, CreateStartsAfreshUnlessTheTemplateIsRefused)
{
    CDocumentation documentation;
    EXPECT_EQ(documentation.GetXML(), L"");
    EXPECT_FALSE(documentation.GetDocument());

    documentation.Create(L"<T>", L"n", L"v", L"1", L"d", L"Settings");
    documentation.GetVariables().AppendElement(L"DocumentVariable");
    {
        const test::RefusingXmlLoader refusing;
        EXPECT_EQ(test::ErrorOf([&] { documentation.Create(L"", L"", L"", L"", L"", L""); }),
                  ErrorCode::InvalidXmlFormat);
    }
    EXPECT_EQ(test::Outline(documentation.GetXML()),
              L"FDT[title=<T>](fdt:VersionInformation[name=n vendor=v version=1 date=d] "
              L"DocumentVariables[fdt:name=Settings](DocumentVariable))");

    documentation.Create(L"", L"", L"", L"", L"", L"");
    EXPECT_EQ(test::Outline(documentation.GetXML()),
              L"FDT[title=](fdt:VersionInformation[name= vendor= version= date=] DocumentVariables[fdt:name=])");
}
