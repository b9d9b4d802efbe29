#pragma once
// Which part of an SAttribute a change goes to. A fixed underlying type, since the
// part also arrives as a step parameter and is range-checked where it is applied.
enum EAttributeModifyType : int
{
    ATTR_MODIFY_BASE = 0,
    ATTR_MODIFY_PERCENT = 1,
    ATTR_MODIFY_FLAT = 2,
    ATTR_MODIFY_PERCENT2 = 3,
    ATTR_MODIFY_CUR_OFFSET = 4,
    ATTR_MODIFY_TYPE_COUNT = 5
};
