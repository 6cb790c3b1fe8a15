// The translation unit that builds the tree's one precompiled header (cmake/Pch.cmake).
