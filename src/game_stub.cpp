// Keeps the game library non-empty while its subsystems are still being written.
namespace quavelo_detail {
int GameLibraryAnchor() {
    return 0;
}
} // namespace quavelo_detail
