/*
 * Tests a red-black tree whose nodes carry their own links, subtree sizes and an in-order thread.
 * CHECKER verifies the whole structure and returns the ids in order, which the tests compare with
 * a plain vector that received the same changes. Nodes normally belong to the test and the tree
 * only links them; the last test uses a tree that frees its nodes.
 */
#include "core/containers/rbtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace CORE {
namespace {

// The id tells nodes with equal keys apart, which is what makes their order visible.
struct NODE : TREE_NODE {
    int key;
    int id;
    NODE(int k, int i = 0) : key(k), id(i) {}
};
struct BY_KEY {
    static int Key(const NODE& n) { return n.key; }
    static bool Less(int a, int b) { return a < b; }
};
using TREE = RBTREE<NODE, int, BY_KEY>;

// Checks the red-black rules, the parent links, the subtree sizes, the
// in-order thread against the tree's shape and returns the ids in order.
class CHECKER {
public:
    std::vector<int> Check(const TREE& tree) {
        order_.clear();
        const TREE_NODE* root = tree.Root();
        // An empty tree reports a null root, although the links inside the tree end at the shared
        // sentinel instead of null.
        if (root == nullptr) {
            EXPECT_EQ(tree.First(), nullptr);
            EXPECT_EQ(tree.Last(), nullptr);
            EXPECT_EQ(tree.Count(), 0);
            return {};
        }
        EXPECT_FALSE(root->red);
        EXPECT_EQ(root->parent, TREE_BASE::Sentinel());
        Walk(root);
        std::vector<int> threaded;
        const TREE_NODE* previous = nullptr;
        // The thread is walked separately from the child links, so a removal that repairs one and
        // forgets the other is caught when the two orders are compared.
        for (const NODE& n : tree) {
            EXPECT_EQ(n.previous, previous);
            previous = &n;
            threaded.push_back(n.id);
        }
        EXPECT_EQ(previous, tree.Last());
        EXPECT_EQ(threaded, order_);
        EXPECT_EQ(tree.Count(), static_cast<int>(order_.size()));
        return order_;
    }

private:
    // Returns the black height.
    int Walk(const TREE_NODE* node) {
        const TREE_NODE* nil = TREE_BASE::Sentinel();
        if (node == nil) {
            return 1;
        }
        if (node->red) {
            // A missing child is the sentinel, which therefore has to be black.
            EXPECT_FALSE(node->left->red);
            EXPECT_FALSE(node->right->red);
        }
        // The sentinel stands in for every missing child, so its parent link means nothing and is
        // not checked.
        if (node->left != nil) {
            EXPECT_EQ(node->left->parent, node);
        }
        if (node->right != nil) {
            EXPECT_EQ(node->right->parent, node);
        }
        const int left = Walk(node->left);
        order_.push_back(static_cast<const NODE*>(node)->id);
        const int right = Walk(node->right);
        EXPECT_EQ(left, right);
        // For a leaf this reads 0 + 0 + 1, so the sentinel's size must stay 0.
        EXPECT_EQ(node->size, node->left->size + node->right->size + 1);
        // Only black nodes add to the height. Because both sides were just found equal, returning
        // the left one is enough.
        return left + (node->red ? 0 : 1);
    }
    std::vector<int> order_;
};

TEST(Tree, RemovingTheRootOfThreeNodesKeepsThreadAndSizes) {
    NODE a(1, 1), b(2, 2), c(3, 3);
    TREE tree;
    tree.Insert(&b);
    tree.Insert(&a);
    tree.Insert(&c);
    ASSERT_EQ(tree.Root(), &b);
    // The root has two children here, so another node has to take its place. The return value is
    // the node before it in order, and null when the removed node was the first.
    EXPECT_EQ(tree.Remove(&b), &a);  // returns the predecessor
    CHECKER checker;
    EXPECT_EQ(checker.Check(tree), (std::vector<int>{1, 3}));
    EXPECT_EQ(tree.Root()->size, 2);
    EXPECT_FALSE(b.IsInTree());
    EXPECT_EQ(b.next, nullptr);
    EXPECT_EQ(a.next, &c);
    EXPECT_EQ(c.previous, &a);
    EXPECT_EQ(tree.Remove(&a), nullptr);
    EXPECT_EQ(tree.Remove(&c), nullptr);
    checker.Check(tree);
}

TEST(Tree, RandomInsertionsAndRemovalsKeepEveryInvariant) {
    std::mt19937 random(12345);
    std::vector<std::unique_ptr<NODE>> nodes;
    for (int i = 0; i < 600; ++i) {
        // With 600 nodes and only 50 keys, runs of equal keys are certain.
        nodes.push_back(std::make_unique<NODE>(static_cast<int>(random() % 50), i));
    }
    TREE tree;
    CHECKER checker;
    std::vector<NODE*> model;  // sorted by key, equal keys in insertion order
    auto modelIds = [&] {
        std::vector<int> ids;
        for (NODE* n : model) {
            ids.push_back(n->id);
        }
        return ids;
    };
    for (auto& node : nodes) {
        tree.Insert(node.get());
        // upper_bound lands after all equal keys, which matches the tree's rule that a new node
        // follows its equals.
        auto at = std::upper_bound(model.begin(), model.end(), node->key,
                                   [](int key, const NODE* n) { return key < n->key; });
        model.insert(at, node.get());
    }
    ASSERT_EQ(checker.Check(tree), modelIds());
    for (int i = 0; i < 600; i += 5) {
        const int index = static_cast<int>(random() % model.size());
        // At and IndexOf are inverses of each other, and both depend on correct subtree sizes.
        EXPECT_EQ(tree.At(index), model[static_cast<std::size_t>(index)]);
        EXPECT_EQ(TREE_BASE::IndexOf(model[static_cast<std::size_t>(index)]), index);
    }
    while (!model.empty()) {
        const std::size_t index = random() % model.size();
        NODE* victim = model[index];
        NODE* predecessor = index == 0 ? nullptr : model[index - 1];
        EXPECT_EQ(tree.Remove(victim), predecessor);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
        // A full check visits the whole tree, so it runs only now and then; the sizes checked
        // include 0, the empty tree.
        if (model.size() % 37 == 0) {
            ASSERT_EQ(checker.Check(tree), modelIds());
        }
    }
    EXPECT_TRUE(tree.IsEmpty());
}

TEST(Tree, FindGivesTheFirstNodeNotLessThanTheKey) {
    std::vector<NODE> nodes{{10, 1}, {20, 2}, {20, 3}, {30, 4}};
    TREE tree;
    for (NODE& n : nodes) {
        tree.Insert(&n);
    }
    struct CASE {
        int key;
        int foundId;  // 0: none
        bool exact;
    };
    // Key 15 finds the first 20, and key 20 finds id 2, the earlier of the two equal nodes. Past
    // the largest key there is nothing to find.
    for (CASE c : {CASE{5, 1, false}, CASE{10, 1, true}, CASE{15, 2, false}, CASE{20, 2, true},
                   CASE{30, 4, true}, CASE{31, 0, false}}) {
        NODE* found = tree.Find(c.key);
        EXPECT_EQ(found != nullptr ? found->id : 0, c.foundId) << c.key;
        EXPECT_EQ(tree.FindExact(c.key) != nullptr, c.exact) << c.key;
    }
    tree.Clear();
    EXPECT_FALSE(nodes[0].IsInTree());
}

TEST(Tree, InsertBeforeAndAfterPlaceNodesByPosition) {
    std::vector<NODE> nodes;
    // The vector is filled completely before any address is taken, because growing it would move
    // nodes that are already linked. All keys are 0, so only the position decides the order.
    for (int i = 0; i < 40; ++i) {
        nodes.emplace_back(0, i);
    }
    TREE tree;
    CHECKER checker;
    std::vector<int> expected;
    tree.InsertBefore(nullptr, &nodes[0]);  // appends
    expected.push_back(0);
    for (int i = 1; i < 40; ++i) {
        NODE* n = &nodes[static_cast<std::size_t>(i)];
        // The first rounds give {0, 1}, then {0, 2, 1}, then {3, 0, 2, 1}: every third node goes
        // to the front, the others near the middle. InsertAfter with null means the front, as
        // InsertBefore with null means the end.
        const int at = i % 3 == 0 ? 0 : static_cast<int>(expected.size()) / 2;
        if (i % 2 == 0) {
            tree.InsertBefore(tree.At(at), n);
            expected.insert(expected.begin() + at, i);
        } else {
            tree.InsertAfter(i % 3 == 0 ? nullptr : tree.At(at), n);
            expected.insert(expected.begin() + (i % 3 == 0 ? 0 : at + 1), i);
        }
        ASSERT_EQ(checker.Check(tree), expected) << "after " << i;
    }
    tree.Clear();
}

// A tree that owns its nodes.
class OWNING_TREE : public RBTREE<NODE, int, BY_KEY> {
public:
    // Clear has to run here: once the base destructor is reached, virtual calls no longer arrive
    // at this class's FreeNode and the nodes would leak.
    ~OWNING_TREE() override { Clear(); }
    int freed = 0;

protected:
    void FreeNode(TREE_NODE* node) override {
        ++freed;
        delete static_cast<NODE*>(node);
    }
};

TEST(Tree, FreeNodeReceivesRemovedAndClearedNodes) {
    OWNING_TREE tree;
    for (int i = 0; i < 10; ++i) {
        tree.Insert(new NODE(i, i));
    }
    // Removal hands over one node and Clear the other nine, so each of the ten is freed exactly
    // once.
    tree.Remove(tree.First());
    EXPECT_EQ(tree.freed, 1);
    tree.Clear();
    EXPECT_EQ(tree.freed, 10);
}

}  // namespace
}  // namespace CORE
