/*
 * Checks the run-time class information that the DECLARE and IMPLEMENT macros attach to a small
 * family of classes. The macros link every class to its base and make it findable by name; the
 * tests then climb that chain and create objects from names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/afx/object.h"

namespace {

// Declared with the DYNAMIC macro, so it has a class record but cannot be created by name.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
  public:
    // A value other than zero, so a test can tell that creation by name ran the initialiser.
    int m_nRadius = 7;
};

class CSquare : public CShape {
    DECLARE_DYNCREATE(CSquare)
};

}  // namespace

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(Object, RuntimeClassFollowsTheBaseChain) {
    CCircle circle;
    // Going through the base type proves that the class is found from the object and not from the
    // variable.
    const CObject& ob = circle;
    EXPECT_EQ(ob.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(ob.IsKindOf(RUNTIME_CLASS(CSquare)));
    // Derivation is followed upwards only: the base is not derived from its child.
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_STREQ(RUNTIME_CLASS(CCircle)->m_lpszClassName, "CCircle");
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
    EXPECT_FALSE(ob.IsSerializable());
}

TEST(Object, CreatesRegisteredClassesByName) {
    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));

    // The created object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CObject> pOb(CRuntimeClass::CreateObject("CCircle"));
    ASSERT_NE(pOb, nullptr);
    ASSERT_TRUE(pOb->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(pOb.get())->m_nRadius, 7);

    // Known but not creatable, and unknown names.
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CObject"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CTriangle"), nullptr);
    // Names are matched with their case.
    EXPECT_EQ(CRuntimeClass::FromName("ccircle"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}
