#pragma once
// A month of the monthly edition, yyyymm.
#include <QString>

namespace MascaraMensal {
// The digits of value laid into the '#' positions of mascara; the literal characters
// appear only while digits remain (an edit mask that stores digits only).
QString Aplicar(const QString &value, const QString &mascara);
} // namespace MascaraMensal

class TCompetenciaMensalVO {
public:
    explicit TCompetenciaMensalVO(const QString &Value = {}) : m_value(Value) {}
    static TCompetenciaMensalVO New(const QString &Value) { return TCompetenciaMensalVO(Value); }
    QString Value() const { return m_value; }
    // Through the mask "####/##": 202401 reads 2024/01.
    QString GetMaskedValue() const;
    QString GetAno() const { return m_value.mid(0, 4); }
    QString GetMes() const { return m_value.mid(4, 2); }
    bool Equals(const TCompetenciaMensalVO &Competencia) const { return Competencia.Value() == m_value; }

private:
    QString m_value;
};
