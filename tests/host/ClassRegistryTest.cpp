// A class's interfaces are resolved once and kept: what is kept follows every
// later definition and add-in, of the class and of its parents.

#include "host/object/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

using Interfaces = ClassRegistry::InterfaceList;

constexpr ClassID kBase(0x7D0001), kChild(0x7D0002), kGrandChild(0x7D0003);
constexpr PMIID kFirst(0x7D0011), kSecond(0x7D0012), kThird(0x7D0013);
constexpr ImplementationID kA(0x7D0021), kB(0x7D0022), kC(0x7D0023);

TEST(ClassRegistryTest, KeptListsFollowLaterDefinitionsAndAddIns) {
    ClassRegistry classes;
    ASSERT_EQ(classes.Define({kChild, kBase, "child", {{kSecond, kB}}}), kSuccess);
    ASSERT_EQ(classes.Define({kGrandChild, kChild, "grandchild", {}}), kSuccess);
    // The parent is not defined yet: the child has its own interface only.
    EXPECT_EQ(classes.InterfacesOf(kGrandChild), (Interfaces{{kSecond, kB}}));

    // The parent defined later comes first, and its entry for the same ID
    // gives way to the child's.
    ASSERT_EQ(classes.Define({kBase, {}, "base", {{kFirst, kA}, {kSecond, kA}}}), kSuccess);
    EXPECT_EQ(classes.InterfacesOf(kGrandChild), (Interfaces{{kFirst, kA}, {kSecond, kB}}));

    // An add-in to the parent reaches every class below it.
    classes.AddIn(kBase, kThird, kC);
    EXPECT_EQ(classes.InterfacesOf(kGrandChild),
              (Interfaces{{kFirst, kA}, {kSecond, kB}, {kThird, kC}}));
    // An add-in to the child replaces what it inherited.
    classes.AddIn(kChild, kFirst, kC);
    EXPECT_EQ(classes.InterfacesOf(kGrandChild),
              (Interfaces{{kFirst, kC}, {kSecond, kB}, {kThird, kC}}));
    EXPECT_EQ(classes.InterfacesOf(kBase), (Interfaces{{kFirst, kA}, {kSecond, kA}, {kThird, kC}}));

    // A second definition under a known ID is refused and changes nothing.
    EXPECT_EQ(classes.Define({kBase, {}, "again", {{kThird, kA}}}), kFailure);
    EXPECT_EQ(classes.InterfacesOf(kBase), (Interfaces{{kFirst, kA}, {kSecond, kA}, {kThird, kC}}));
    // A class no one defined has none.
    EXPECT_TRUE(classes.InterfacesOf(ClassID(0x7D00FF)).empty());
}

} // namespace
