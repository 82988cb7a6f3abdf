// Keeps the test-support library non-empty before any shared fixture exists.
namespace quavelo_test_detail {
int SupportAnchor() {
    return 0;
}
} // namespace quavelo_test_detail
