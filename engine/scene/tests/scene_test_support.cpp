/*
 * Supplies the scene tests with one shared log and with controllers, render objects and a listener
 * that write to it, so a test can compare the order of calls as a list of strings. Record
 * factories turn entries of a built object file into such test objects; the bytes of a controller
 * record become its tag, by which it is recognised after loading. The fixture gives each test its
 * own in-memory paths and flushes the folder caches at the end. The log is plain static state:
 * whoever compares it has to clear it first.
 */
#include "scene_test_support.h"

#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "scene/records/corpus_loader.h"
#include "scene/records/record_factory.h"
#include "scene/view/lod.h"
#include "vfs/search_folders.h"
#include "vfs/vfs.h"

namespace SCENE_TEST {

// Built on first use, so it is ready even when a static object of another file logs before main.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

int RECORDING_CONTROLLER::Process(OBJECT&) {
    Log().push_back("process " + tag);
    return answer;
}

void RECORDING_CONTROLLER::Attach(OBJECT& owner) {
    // Keeps the owner's address, so a test can tell whether a clone was attached to the copy or to
    // the source.
    attachedTo = &owner;
    Log().push_back("attach " + tag);
}

void RECORDING_CONTROLLER::OnDetach(OBJECT&) {
    Log().push_back("detach " + tag);
}

void LOGGING_LISTENER::OnControllerDetached(OBJECT_CONTROLLER* controller, OBJECT&) {
    // Reads the tag from the controller, which must therefore still exist when the listener is
    // called.
    Log().push_back("listener " + TagOf(*controller));
}

const CORE::STRING& TEST_ROBJECT::GetTypeName() const {
    // Static because the caller receives a reference.
    static const CORE::STRING name("RTEST");
    return name;
}

// Without a box the outputs stay untouched and the answer is false.
bool TEST_ROBJECT::GetBoundingBox(VECTOR3& outMin, VECTOR3& outMax, float& outRadius) const {
    if (!hasBox)
        return false;
    outMin = min;
    outMax = max;
    outRadius = radius;
    return true;
}

void TEST_ROBJECT::SetHidden(bool hidden) {
    Log().push_back(std::string("hidden ") + name.c_str() + (hidden ? " 1" : " 0"));
}

namespace {

// A controller read from a record: the type name is the class's, the tag the bytes.
template <class NAMES>
class FILE_CONTROLLER : public OBJECTCONTROLLERQ<FILE_CONTROLLER<NAMES>> {
public:
    // Both names come from NAMES, and each NAMES makes a class of its own, so dynamic_cast can
    // tell the controllers apart.
    static constexpr const char* kClassName = NAMES::kClassName;
    static constexpr const char* kTypeName = NAMES::kTypeName;

    explicit FILE_CONTROLLER(std::string name) : tag(std::move(name)) {}
    int Process(OBJECT&) override { return 1; }
    void Attach(OBJECT&) override { Log().push_back("attach " + tag); }

    std::string tag;
};

template <class NAMES>
class FILE_CONTROLLER_FACTORY : public REGISTRY::FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return NAMES::kRecordClass; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    // The whole record is the tag; an empty record gives an empty tag.
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        std::string bytes(static_cast<std::size_t>(stream->GetSize()), '\0');
        stream->ReadExactly(bytes.data(), static_cast<int>(bytes.size()));
        return new FILE_CONTROLLER<NAMES>(bytes);
    }
};

struct TEST6_NAMES {
    static constexpr const char kClassName[] = "TEST6_CONTROLLER";
    static constexpr const char kTypeName[] = "C_TEST6";
    static constexpr const char kRecordClass[] = "C_TEST6";
};
// A level-of-detail controller without levels that logs its attachment.
class TAGGED_LODC : public LODC {
public:
    explicit TAGGED_LODC(std::string name) : tag(std::move(name)) {}
    OBJECT_CONTROLLER* Clone() const override {
        auto* copy = new TAGGED_LODC(*this);
        // The copy constructor takes the flag over as well. Left set, the clone would pass as
        // attached although Attach never ran for it.
        copy->attached = 0;
        return copy;
    }
    void Attach(OBJECT& owner) override {
        // Logged before the base class runs, so the line is there whatever that does.
        Log().push_back("attach " + tag);
        LODC::Attach(owner);
    }

    std::string tag;
};

class TAGGED_LODC_FACTORY : public REGISTRY::FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return "C_LOD_TEST"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        std::string bytes(static_cast<std::size_t>(stream->GetSize()), '\0');
        stream->ReadExactly(bytes.data(), static_cast<int>(bytes.size()));
        return new TAGGED_LODC(bytes);
    }
};
// The record class picks the factory, while the type name is what scene code sees: a
// "C_STACK_TEST" record yields a controller of type "MESH_MODIFIER_STACK6".
struct STACK_NAMES {
    static constexpr const char kClassName[] = "TEST_STACK_CONTROLLER";
    static constexpr const char kTypeName[] = "MESH_MODIFIER_STACK6";
    static constexpr const char kRecordClass[] = "C_STACK_TEST";
};

// "RPROBE6" render objects: empty records; each read logs the current
// search folder.
class PROBE_FACTORY : public REGISTRY::FACTORY<ROBJECT> {
public:
    CORE::STRING GetClassName() const override { return "RPROBE6"; }
    CORE::STRING GetGroupName() const override { return "ROBJECT"; }
    ROBJECT* Read(const GCPTR<VFS::ISTREAM>& stream) override {
        // The folder is noted at the moment of the read, which shows where names inside the record
        // would be looked up.
        Log().push_back(std::string("read ") + stream->GetName().c_str() + " in " +
                        VFS::GetCurrentSearchPath().c_str());
        return new TEST_ROBJECT(stream->GetName(), {0, 0, 0}, {1, 1, 1}, 0.5f);
    }
};

// Namespace-scope objects: linking this file in is enough, and no test names these factories.
WAKEUP<PROBE_FACTORY, 0> probeFactory;
WAKEUP<FILE_CONTROLLER_FACTORY<TEST6_NAMES>, 0> test6Factory;
WAKEUP<TAGGED_LODC_FACTORY, 0> lodFactory;
WAKEUP<FILE_CONTROLLER_FACTORY<STACK_NAMES>, 0> stackFactory;

// NAMES is either a controller class, used as it stands, or a set of names, which stands for its
// FILE_CONTROLLER. If the type does not match, the tag is left alone.
template <class NAMES>
bool TryTag(const OBJECT_CONTROLLER& controller, std::string& tag) {
    using TYPED =
        std::conditional_t<std::is_base_of_v<OBJECT_CONTROLLER, NAMES>, NAMES, FILE_CONTROLLER<NAMES>>;
    if (const auto* typed = dynamic_cast<const TYPED*>(&controller)) {
        tag = typed->tag;
        return true;
    }
    return false;
}

}  // namespace

// A controller of a foreign type gives an empty tag instead of an error, so real controllers can
// stand in the same list.
std::string TagOf(const OBJECT_CONTROLLER& controller) {
    std::string tag;
    if (const auto* recording = dynamic_cast<const RECORDING_CONTROLLER*>(&controller))
        return recording->tag;
    if (TryTag<TEST6_NAMES>(controller, tag) || TryTag<TAGGED_LODC>(controller, tag) ||
        TryTag<STACK_NAMES>(controller, tag))
        return tag;
    return "";
}

// In list order, a C_TEST6 controller with tag "a" becomes "C_TEST6:a"; without a tag only the
// type name is listed.
std::vector<std::string> ControllersOf(const OBJECT& object) {
    std::vector<std::string> out;
    for (const OBJECT_CONTROLLER* controller : object.controllers) {
        std::string text = controller->GetTypeName().c_str();
        const std::string tag = TagOf(*controller);
        out.push_back(tag.empty() ? text : text + ":" + tag);
    }
    return out;
}

void OBJECT_FILE_TEST::SetUp() {
    // Counts over the whole process, so a repeated test also gets a new path.
    static int runs = 0;
    run_ = ++runs;
    Log().clear();
}

void OBJECT_FILE_TEST::TearDown() {
    // Folder files are cached by path; the flush keeps them from outliving the test.
    VFS::FlushFolderCaches();
}

CORE::STRING OBJECT_FILE_TEST::PathOf(const std::string& name) const {
    // Null outside a running test, so paths can be asked for only from inside one. The result
    // looks like "!MEM\scene\3.Suite.Test\name".
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (std::string("!MEM\\scene\\") + std::to_string(run_) + "." + info->test_suite_name() + "." +
            info->name() + "\\" + name)
        .c_str();
}

SCENE_TESTING::OBJECT_FILE& OBJECT_FILE_TEST::File(const std::string& name) {
    // The fixture keeps the builder, so the returned reference can be chained without being stored
    // by the test.
    files_.emplace_back(PathOf(name).c_str());
    return files_.back();
}

OBJECT* Load(const CORE::STRING& path) {
    return LoadCorpus(path, OBJECT::RootName(), OBJECT::RootIntentionName());
}

}  // namespace SCENE_TEST

namespace SCENE_TEST {

// The value to restore is given by the caller, not read from the settings, so it has to match what
// later tests expect.
SETTING_SCOPE::SETTING_SCOPE(const char* name, const char* value, const char* restore)
    : name_(name), restore_(restore) {
    CORE::SetSetting(name, value);
}

SETTING_SCOPE::~SETTING_SCOPE() {
    // Runs when a failed ASSERT leaves the test early, too.
    CORE::SetSetting(name_, restore_);
}

}  // namespace SCENE_TEST
