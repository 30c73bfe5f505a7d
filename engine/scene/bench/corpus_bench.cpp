// LoadCorpus on a cached object file: copying a prototype tree with render
// objects and controllers, beside a plain C++ tree of the same shape copied
// with std::vector and std::unique_ptr; and the pooled object's footprint.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "scene/objects/controller_list.h"
#include "scene/objects/dummy_object.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/records/record_factory.h"
#include "scene/testing/object_file_builder.h"
#include "testing/engine_start.h"

namespace {

// A controller that only counts its steps.
class COUNTING_CONTROLLER : public OBJECTCONTROLLERQ<COUNTING_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "COUNTING_CONTROLLER";
    static constexpr const char kTypeName[] = "C_COUNT";
    // The comma operator counts the step first, then makes 1 the return value.
    int Process(OBJECT&) override { return ++steps, 1; }
    int steps = 0;
};

// Links the class name "C_COUNT6", which ObjectFile gives to its controller entry, to
// COUNTING_CONTROLLER. The two spellings must stay the same. Read takes nothing from the stream.
class COUNTING_FACTORY : public REGISTRY::FACTORY<OBJECT_CONTROLLER> {
public:
    CORE::STRING GetClassName() const override { return "C_COUNT6"; }
    CORE::STRING GetGroupName() const override { return "CONTROLLER"; }
    OBJECT_CONTROLLER* Read(const GCPTR<VFS::ISTREAM>&) override { return new COUNTING_CONTROLLER(); }
};
WAKEUP<COUNTING_FACTORY, 0> countingFactory;

// A tree of `count` objects, four children a node, breadth first.
SCENE_TESTING::CORPUS_NODE Tree(int count) {
    std::vector<SCENE_TESTING::CORPUS_NODE> nodes(static_cast<std::size_t>(count));
    // The parent of node i is (i - 1) / 4, so nodes 1 to 4 go under 0 and node 5 under 1. Children
    // are inserted by value, so a node must have its whole subtree before it is copied into its
    // parent; counting down ensures that, since children have higher indexes. Inserting at the
    // front restores ascending order.
    for (int i = count - 1; i > 0; --i) {
        nodes[static_cast<std::size_t>(i)].name = "part" + std::to_string(i % 7);
        nodes[static_cast<std::size_t>((i - 1) / 4)].children.insert(
            nodes[static_cast<std::size_t>((i - 1) / 4)].children.begin(),
            nodes[static_cast<std::size_t>(i)]);
    }
    // The root has no parent and is left out of the loop. It also means count must be at least 1.
    nodes[0].name = "part0";
    return nodes[0];
}

// "!MEM\\bench\\tree<count>.o6": the tree, dummies "part0".."part6", two
// controllers on every object.
CORE::STRING ObjectFile(int count) {
    // The count is part of the path, so each tree size has a file of its own and cannot be
    // mistaken for another in the cache.
    const std::string path = "!MEM\\bench\\tree" + std::to_string(count) + ".o6";
    SCENE_TESTING::OBJECT_FILE file(path);
    // Seven dummies cover every name Tree hands out, as it numbers parts by i % 7.
    for (int i = 0; i < 7; ++i) file.Dummy("part" + std::to_string(i));
    file.Controller("count", "C_COUNT6").Corpus(11, Tree(count)).Intention({{"*", {"count", "count"}}});
    return path.c_str();
}

// The yardstick: the same tree as plain C++ objects.
struct PLAIN_CONTROLLER {
    virtual ~PLAIN_CONTROLLER() = default;
    // Copies as PLAIN_CONTROLLER, so a derived class has to override this or lose its own part.
    virtual std::unique_ptr<PLAIN_CONTROLLER> Clone() const {
        return std::make_unique<PLAIN_CONTROLLER>(*this);
    }
    int steps = 0;
};
// A node owns its children and controllers through unique_ptr, which rules out the implicit copy
// constructor; Copy does the deep copy instead.
struct PLAIN_NODE {
    MATRIX4 local = MATRIX4::Identity;
    MATRIX4 world = MATRIX4::Identity;
    std::string name;
    std::vector<std::unique_ptr<PLAIN_NODE>> children;
    std::vector<std::unique_ptr<PLAIN_CONTROLLER>> controllers;

    // Recurses once per tree level; with four children a node, 800 nodes are only six levels deep.
    std::unique_ptr<PLAIN_NODE> Copy() const {
        auto copy = std::make_unique<PLAIN_NODE>();
        copy->local = local;
        copy->world = world;
        copy->name = name;
        for (const auto& child : children) copy->children.push_back(child->Copy());
        for (const auto& controller : controllers) copy->controllers.push_back(controller->Clone());
        return copy;
    }
};

// Mirrors the prototype's shape, local matrices and names. Controllers are matched by number only,
// world matrices stay at identity, and an object without a render object gets an empty name.
std::unique_ptr<PLAIN_NODE> PlainTree(const OBJECT& object) {
    auto node = std::make_unique<PLAIN_NODE>();
    node->local = object.localMatrix;
    node->name = object.robject ? object.robject->name.c_str() : "";
    for (const OBJECT* child : object.children) node->children.push_back(PlainTree(*child));
    for (int i = 0; i < object.controllers.Count(); ++i)
        node->controllers.push_back(std::make_unique<PLAIN_CONTROLLER>());
    return node;
}

// Copies per second of the plain tree, timed apart from the benchmark loop.
double PlainCopiesPerSecond(const PLAIN_NODE& tree) {
    constexpr int kCopies = 2000;
    const auto start = std::chrono::steady_clock::now();
    // The temporary copy is destroyed at the end of each statement, so the time includes freeing
    // the tree, just as the LoadCorpus loop includes DeleteSceneObject.
    for (int i = 0; i < kCopies; ++i) benchmark::DoNotOptimize(tree.Copy());
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return kCopies / seconds.count();
}

// The load before the clock starts keeps building the prototype out of the figures, so the loop
// measures copies of a cached one. The plain tree is made from that same prototype and timed after
// the loop, outside the benchmark's own time.
void BM_LoadCorpusCacheHit(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int count = static_cast<int>(state.range(0));
    const CORE::STRING path = ObjectFile(count);
    DeleteSceneObject(LoadCorpus(path, OBJECT::RootName(), OBJECT::RootIntentionName()));  // fills the cache
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        OBJECT* copy = LoadCorpus(path, OBJECT::RootName(), OBJECT::RootIntentionName());
        benchmark::DoNotOptimize(copy);
        DeleteSceneObject(copy);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    const double ours = static_cast<double>(state.iterations()) / seconds.count();
    const OBJECT& prototype = *GetCorpusPrototype(path, OBJECT::RootName(), OBJECT::RootIntentionName());
    const double plain = PlainCopiesPerSecond(*PlainTree(prototype));
    state.counters["copies/s"] = ours;
    state.counters["plain_copies/s"] = plain;
    // Above 1 means LoadCorpus copies faster than the plain tree: 30,000 against 20,000 copies a
    // second gives 1.5.
    state.counters["ratio"] = ours / plain;
}
BENCHMARK(BM_LoadCorpusCacheHit)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Pooled objects: the block each takes and the time to make and free one,
// beside the same block from the general allocator.
void BM_ObjectFootprint(benchmark::State& state) {
    TESTING::StartEngineOnce();
    std::vector<OBJECT*> objects(256);
    for (auto _ : state) {
        // All 256 objects are alive before the first is deleted, so the allocator has to supply
        // 256 separate blocks rather than reuse one.
        for (OBJECT*& object : objects) object = new OBJECT();
        for (OBJECT* object : objects) delete object;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(objects.size()));
    // These counters are plain sizes in bytes, not rates, and do not depend on the iteration
    // count.
    state.counters["sizeof(OBJECT)"] = static_cast<double>(sizeof(OBJECT));
    state.counters["pool_block"] = static_cast<double>(SceneObjectBlockSize());
    state.counters["sizeof(RDUMMY)"] = static_cast<double>(sizeof(RDUMMY));
    state.counters["controller_node"] = static_cast<double>(sizeof(CONTROLLER_LIST::NODE));
}
BENCHMARK(BM_ObjectFootprint);

// Follows the same pattern of 256 blocks as BM_ObjectFootprint but runs no constructor or
// destructor, so the gap between the two holds the cost of building an OBJECT as well as that of
// allocating it.
void BM_ObjectBlockFromHeap(benchmark::State& state) {
    std::vector<void*> blocks(256);
    for (auto _ : state) {
        for (void*& block : blocks) block = ::operator new(sizeof(OBJECT));
        for (void* block : blocks) ::operator delete(block);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(blocks.size()));
}
BENCHMARK(BM_ObjectBlockFromHeap);

}  // namespace
