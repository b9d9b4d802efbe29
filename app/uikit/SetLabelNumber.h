#pragma once
// A label showing a number in plain decimal; nothing for a missing label.
class CTextLabel;

void SetLabelNumber(CTextLabel* label, long long value);
