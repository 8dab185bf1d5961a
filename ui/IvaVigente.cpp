#include "IvaVigente.h"

#include "Modulo_Abrir.h"

namespace IvaVigente {

std::optional<double> leer()
{
    RecordsetPtr r = Modulo_Abrir::ejecutar(Modulo_Abrir::Conexion,
                                            QStringLiteral("select por_iva from iva limit 1"));
    if (r->eof() || r->field(0).isNull())
        return std::nullopt;
    return r->field(0).toDouble();
}

} // namespace IvaVigente
