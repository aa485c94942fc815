// Process-wide hooks of the skeletal-animation runtime: the two allocation hooks every record is
// allocated through, string copies, and the engine glue it calls for files and page textures.
#pragma once

#include <cstddef>

struct RigAtlasPage;

// The allocation hooks; they start as the C library's malloc and free.
extern void* (*rigMallocHook)(size_t size);
extern void (*rigFreeHook)(void* pointer);

void* rigMalloc(size_t size);
// count x size zero-filled bytes; null when the product overflows or allocation fails.
void* rigCalloc(size_t count, size_t size);
void rigFree(void* pointer);

// An owned copy of text (released with rigFree), or null for null.
char* rigCopyString(const char* text);
// Releases *target and stores a copy of text there.
void rigReplaceString(const char** target, const char* text);

// Engine glue, defined beside the skeleton nodes.
// Reads a skeleton or atlas file (plain, zipped or enciphered). Returns rigMalloc'ed bytes followed
// by one extra zero byte not counted in *outLength, or null (with *outLength 0) when nothing is found.
char* rigReadFile(const char* path, int* outLength);
// Makes the page's engine texture atlas and stores its pixel size in the page; a texture that cannot
// be loaded leaves width and height at 0.
void rigAtlasPageCreateTexture(RigAtlasPage* page, const char* path);
// Releases the page's engine texture atlas; a page without one is left as it is.
void rigAtlasPageDisposeTexture(RigAtlasPage* page);
