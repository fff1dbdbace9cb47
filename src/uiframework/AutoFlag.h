#pragma once

// Raises a flag for a scope. It is lowered at the end whatever it was before.
class CAutoFlag
{
public:
    explicit CAutoFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    CAutoFlag(const CAutoFlag&) = delete;
    CAutoFlag& operator=(const CAutoFlag&) = delete;
    ~CAutoFlag() { m_flag = false; }

private:
    bool& m_flag;
};

// Around code that writes control data into a control's windows, so that the notifications it causes are not taken
// for user input.
using CBlockEvents = CAutoFlag;
