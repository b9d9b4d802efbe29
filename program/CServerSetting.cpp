/*
 * Settles the address and the port separately, each from the option, then the store, then the
 * default, so the two may come from different places. A refused stored value adds a warning to the
 * caller's list and does not stop the start.
 */
#include "program/CServerSetting.h"

#include "app/CGameClient.h"
#include "program/CArgumentValue.h"
#include "program/CClientOptions.h"
#include "engine/CSettingsStore.h"

CServerSetting CServerSetting::Choose(const CClientOptions& options, std::vector<std::string>& warnings)
{
    const CSettingsStore& store = CSettingsStore::Inst();
    CServerSetting chosen;
    chosen.Address = options.ServerAddress;
    chosen.Port = options.ServerPort;
    std::string error;
    if (chosen.Address.empty()) {
        chosen.Address = CGameClient::DefaultServerAddress;
        if (store.HasKey("ServerAddress")
            && !CArgumentValue::ReadAddress(
                "the setting ServerAddress", store.GetString("ServerAddress", ""), chosen.Address, error))
            warnings.push_back(error + ": using " + CGameClient::DefaultServerAddress);
    }
    // Port 0 means no option was given. A stored 70000 lies outside the range of 1 to 65535 and
    // ends in a warning and the default port.
    if (chosen.Port == 0) {
        chosen.Port = CGameClient::DefaultServerPort;
        long port = 0;
        if (store.HasKey("ServerPort")) {
            if (CArgumentValue::ReadWhole("the setting ServerPort", store.GetString("ServerPort", ""), 1, 65535,
                    port, error))
                chosen.Port = static_cast<unsigned>(port);
            else
                warnings.push_back(error + ": using " + std::to_string(CGameClient::DefaultServerPort));
        }
    }
    std::string timeoutProblem;
    // Called for the problem text alone; the timeout it returns is not needed here.
    CGameClient::StoredLoginTimeout(&timeoutProblem);
    if (!timeoutProblem.empty())
        warnings.push_back(timeoutProblem);
    return chosen;
}
