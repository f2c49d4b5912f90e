#include "xml/reading/kv_xml_node.h"

#include "framework/system/kv_exception.h"
#include "xml/reading/kv_xml_source.h"

#include <QXmlStreamReader>

TKVXMLNode *TKVXMLNode::AcrescentarFilho(std::unique_ptr<TKVXMLNode> filho)
{
    m_filhos.push_back(std::move(filho));
    return m_filhos.back().get();
}

QString TKVXMLNode::Atributo(const QString &nome) const
{
    for (const auto &[n, v] : m_atributos)
        if (n == nome)
            return v;
    return QString();
}

bool TKVXMLNode::TemAtributo(const QString &nome) const
{
    for (const auto &a : m_atributos)
        if (a.first == nome)
            return true;
    return false;
}

const TKVXMLNode *TKVXMLNode::Procurar(const QString &nome) const
{
    if (m_nome.compare(nome, Qt::CaseInsensitive) == 0)
        return this;
    for (const auto &filho : m_filhos)
        if (const TKVXMLNode *achado = filho->Procurar(nome))
            return achado;
    return nullptr;
}

namespace KVXMLNode {

std::unique_ptr<TKVXMLNode> Carregar(const QString &arquivo)
{
    const QString texto = KVXMLSource::LerTexto(arquivo);
    QXmlStreamReader leitor;
    KVXMLSource::Preparar(leitor, texto);
    std::unique_ptr<TKVXMLNode> raiz;
    std::vector<TKVXMLNode *> abertos;
    while (!leitor.atEnd()) {
        switch (KVXMLSource::Proximo(leitor, arquivo)) {
        case QXmlStreamReader::StartElement: {
            auto no = std::make_unique<TKVXMLNode>(leitor.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : leitor.attributes())
                no->DefinirAtributo(a.qualifiedName().toString(), a.value().toString());
            TKVXMLNode *atual = no.get();
            if (abertos.empty())
                raiz = std::move(no);
            else
                abertos.back()->AcrescentarFilho(std::move(no));
            abertos.push_back(atual);
            break;
        }
        case QXmlStreamReader::EndElement:
            abertos.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!abertos.empty())
                abertos.back()->AcrescentarTexto(leitor.text().toString());
            break;
        default:
            break;
        }
    }
    if (!raiz)
        throw EKVError(QStringLiteral("O arquivo XML \"%1\" não tem nenhum elemento.").arg(arquivo));
    return raiz;
}

} // namespace KVXMLNode
