// The "C_INTERSECT" keyword file: Object (the collision model's object file)
// and TrianglesPerCell.

#include "core/runtime/wakeup.h"
#include "render/records/record_names.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/records/keyword_file_factory.h"
#include "scene/view/intersect_controller.h"

namespace REGISTRY {

// Turns one keyword file into a collision controller: Begin restores the defaults, Keyword offers
// a line to the two readers, and End loads the named model and builds the controller's triangle
// grid from it.
class INTERSECT_CONTROLLER_FACTORY : public FARSH_FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return INTERSECT_CONTROLLER::kTypeName; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }

protected:
    void Begin() override {
        // Both fields are reset here so that a file leaving out a keyword gets the default and not
        // the value of the file before it.
        object_ = CORE::STRING();
        trianglesPerCell_ = 5.0f;
    }
    int Keyword(const char* token, FARSH_LOAD::LINE& line) override {
        return FARSH_LOAD::ReadString("Object", token, line, object_) ||
               FARSH_LOAD::ReadValue("TrianglesPerCell", token, line, trianglesPerCell_);
    }
    OBJECT_CONTROLLER* End() override {
        // The model is held only while the constructor reads its tree; a TrianglesPerCell of 0 or
        // less makes that constructor raise CORE::IOException.
        OBJECT_HOLDER model(
            LoadCorpus(ResolveRecordName("", object_), OBJECT::RootName(), OBJECT::RootIntentionName()));
        return new INTERSECT_CONTROLLER(*model, trianglesPerCell_);
    }

private:
    CORE::STRING object_;
    float trianglesPerCell_ = 5.0f;
};

}  // namespace REGISTRY

namespace {
WAKEUP<REGISTRY::INTERSECT_CONTROLLER_FACTORY, 0> intersectFactory;
}  // namespace
