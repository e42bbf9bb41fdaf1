#pragma once

// The 162 unit normals of the MD2 format, in the file's own axes (X, Y, Z). A vertex in an MD2 file
// names its normal by an index into this table.
constexpr int md2NormalCount = 162;
extern const float md2Normals[md2NormalCount][3];
