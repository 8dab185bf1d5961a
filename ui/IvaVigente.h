#pragma once

#include <optional>

// The VAT percent in force: iva.por_iva as it stands now on the server, read
// afresh at each use, never a copy a window took when it opened (another
// workstation may have changed it since). 12.5 stays 12.5; none when the
// table holds no rate. Raises DbError.
namespace IvaVigente {

std::optional<double> leer();

} // namespace IvaVigente
