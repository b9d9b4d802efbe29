/*
 * Fills one mail from a message tail; each Read consumes bytes, so the order of the statements is
 * the wire order.
 */
#include "protocol/PlayerEmail.h"

PlayerEmail::PlayerEmail(IBufReader& reader)
{
    reader.Read(m_nMailID);
    reader.Read(m_strTitle);
    reader.Read(m_strContent);
    reader.Read(m_strAttachment);
    reader.Read(m_nValue);
    reader.Read(m_strText2);
    reader.Read(m_nMailbox);
    reader.Read(m_strText3);
}
