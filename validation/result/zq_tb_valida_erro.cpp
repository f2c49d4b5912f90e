/*
 * Collects the findings of a run in a memory table, one posted row for each accepted message, and
 * counts them as they arrive. The constructor defines the fields before opening the table, then
 * sets the sort and loads the two pictures whose bytes AdicionarErro copies into the rows. A
 * picture that cannot be read throws, so no object comes into being without them.
 */
#include "validation/result/zq_tb_valida_erro.h"

#include "framework/system/kv_exception.h"

#include <QFile>

namespace {

QByteArray lerImagemDoAchado(const QString &recurso)
{
    QFile file(QStringLiteral(":/validacao/") + recurso + QStringLiteral(".png"));
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível carregar a imagem ") + recurso + QStringLiteral("."));
    return file.readAll();
}

} // namespace

TZQTBValidaErro::TZQTBValidaErro()
{
    m_dataset.AddField(QStringLiteral("Tipo"), TKVDataType::String, 5);
    m_dataset.AddField(QStringLiteral("Imagem"), TKVDataType::Integer);
    m_dataset.AddField(QStringLiteral("Img"), TKVDataType::Blob);
    m_dataset.AddField(QStringLiteral("Quadro"), TKVDataType::String, 255);
    m_dataset.AddField(QStringLiteral("Erro"), TKVDataType::WideMemo);
    m_dataset.AddField(QStringLiteral("Chave"), TKVDataType::String, 100);
    m_dataset.Open();
    m_dataset.SetIndexFieldNames(QStringLiteral("Tipo,Quadro"));
    LoadImages();
}

void TZQTBValidaErro::LoadImages()
{
    m_pngError = lerImagemDoAchado(QStringLiteral("KV_TICKERROR16"));
    m_pngWarning = lerImagemDoAchado(QStringLiteral("KV_TICKWARNING16"));
}

bool TZQTBValidaErro::contemMensagem(const QString &Erro) const
{
    // The scan moves the table's cursor, so a caller must not count on its position afterwards;
    // AdicionarErro goes on to append a row.
    auto &tabela = const_cast<TKVMemTable &>(m_dataset);
    const int campo = tabela.FieldIndex(QStringLiteral("Erro"));
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        if (tabela.FieldValue(campo).toString() == Erro)
            return true;
    return false;
}

bool TZQTBValidaErro::AdicionarErro(const QString &Tipo,
                                    const QString &Quadro,
                                    const QString &Erro,
                                    const QString &Chave)
{
    const QString tipo = Tipo.toLower();
    // The message alone decides, not the section or the kind, and a rejected finding is not
    // counted.
    if (m_removeDuplicate && contemMensagem(Erro))
        return false;
    const bool erro = tipo == QLatin1String("erro");
    if (erro)
        ++m_erro;
    else
        ++m_aviso;
    m_dataset.Append();
    // 0 and 1 are positions in the findings window's ImgList, filled there in the same order,
    // error first.
    m_dataset.SetFieldByName(QStringLiteral("Imagem"), erro ? 0 : 1);
    m_dataset.SetFieldByName(QStringLiteral("Tipo"), tipo);
    m_dataset.SetFieldByName(QStringLiteral("Quadro"), Quadro);
    m_dataset.SetFieldByName(QStringLiteral("Erro"), Erro);
    m_dataset.SetFieldByName(QStringLiteral("Chave"), Chave);
    m_dataset.SetFieldByName(QStringLiteral("Img"), erro ? m_pngError : m_pngWarning);
    m_dataset.Post();
    return true;
}
