/*
 * Hands each read to the source and returns its count.
 */
#include "IO/UTF16LEInputStreamDecoder_y.h"

Int64 CyUTF16LEInputStreamDecoder::Read(void *P, Int64 Count) { return _InputStream->Read(P, Count); }
