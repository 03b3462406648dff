#!/usr/bin/python3
"""Builds the small starter models of the in-interface ML worker with ONNX (Debian's python3-onnx).

They let the worker protocol run end to end with exact, known outputs on a first run without downloaded
models, and in tests. Each model is a lookup over a tiny word vocabulary:
  embeddings  mean of 384-dimension word vectors (words of one topic share a dimension)
  sentiment   summed two-class logits (negative, positive) of verdict words
  ner         per-token logits over O, B-PER, I-PER, B-LOC, B-ORG
Text-to-text summaries have no model here: the worker's stand-in says so (see ui/ml/summary-stand-in.ts).
Each folder has the layout of converted models, which the worker's Transformers.js pipelines read (a user's
converted models in the local model folder have it too): config.json (architecture and labels), tokenizer.json
(a WordLevel tokenizer over the vocabulary, 0 is the unknown word), tokenizer_config.json and onnx/model.onnx.
Usage: build-ml-models.py OUT_DIR
"""
import json
import os
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

DIM = 384
TOPICS = {
    'conflict': ['missile', 'strike', 'attack', 'troops', 'shelling', 'drone', 'war', 'army', 'killed', 'border'],
    'economy': ['tariffs', 'markets', 'grain', 'exports', 'oil', 'prices', 'trade', 'bank', 'rates', 'port'],
    'diplomacy': ['talks', 'summit', 'ceasefire', 'peace', 'treaty', 'envoy', 'deal', 'agreement'],
    'places': ['kyiv', 'warsaw', 'gaza', 'tehran', 'taiwan'],
    'people': ['putin', 'zelensky', 'macron'],
    'groups': ['nato', 'opec', 'hamas'],
}
POSITIVE = {'peace', 'ceasefire', 'agreement', 'deal', 'treaty', 'good', 'rescue', 'recovery'}
NEGATIVE = {'missile', 'strike', 'attack', 'shelling', 'killed', 'war', 'bad', 'crisis'}
NER_LABELS = ['O', 'B-PER', 'I-PER', 'B-LOC', 'B-ORG']
EXTRA = ['good', 'bad', 'rescue', 'recovery', 'crisis']

WORDS = [w for words in TOPICS.values() for w in words] + EXTRA
VOCAB = {w: i + 1 for i, w in enumerate(WORDS)}  # 0 is the unknown word
V = len(VOCAB) + 1


def lookup_model(name, table, reduce_op, output_shape):
    """input_ids [1, n] (int64) -> Gather rows of `table` -> optional ReduceSum over the tokens."""
    ids = helper.make_tensor_value_info('input_ids', TensorProto.INT64, [1, 'n'])
    out_name = 'last_hidden_state' if name == 'embeddings' else 'logits'
    out = helper.make_tensor_value_info(out_name, TensorProto.FLOAT, output_shape)
    init = numpy_helper.from_array(table.astype(np.float32), 'table')
    nodes = [helper.make_node('Gather', ['table', 'input_ids'], ['gathered' if reduce_op else out.name], axis=0)]
    if reduce_op:
        nodes.append(helper.make_node(reduce_op, ['gathered'], [out.name], axes=[1], keepdims=0))
    graph = helper.make_graph(nodes, name, [ids], [out], [init])
    model = helper.make_model(graph, opset_imports=[helper.make_opsetid('', 11)], producer_name='orvane-starter-models')
    model.ir_version = 7  # readable by every ONNX Runtime Web release
    onnx.checker.check_model(model)
    return model


def embedding_table():
    table = np.zeros((V, DIM))
    table[0, DIM - 1] = 0.1  # unknown words still give a usable vector
    for t, (_topic, words) in enumerate(TOPICS.items()):
        for w in words:
            table[VOCAB[w], t] = 1.0
            table[VOCAB[w], 16 + VOCAB[w]] = 0.5
    for w in EXTRA:
        table[VOCAB[w], 16 + VOCAB[w]] = 1.0
    return table


def sentiment_table():
    table = np.zeros((V, 2))
    for w, i in VOCAB.items():
        if w in NEGATIVE:
            table[i, 0] = 2.0
        if w in POSITIVE:
            table[i, 1] = 2.0
    return table


def ner_table():
    table = np.zeros((V, len(NER_LABELS)))
    table[:, 0] = 3.0
    kinds = {'people': 'B-PER', 'places': 'B-LOC', 'groups': 'B-ORG'}
    for topic, label in kinds.items():
        for w in TOPICS[topic]:
            table[VOCAB[w], 0] = 0.0
            table[VOCAB[w], NER_LABELS.index(label)] = 4.0
    return table


ARCHITECTURES = {
    'embeddings': 'BertModel',
    'sentiment': 'BertForSequenceClassification',
    'ner': 'BertForTokenClassification',
}


def tokenizer_json():
    vocab = {'[UNK]': 0, **VOCAB}
    return {
        'version': '1.0',
        'truncation': {'direction': 'Right', 'max_length': 64, 'strategy': 'LongestFirst', 'stride': 0},
        'padding': None,
        'added_tokens': [{'id': 0, 'content': '[UNK]', 'single_word': False, 'lstrip': False, 'rstrip': False,
                          'normalized': False, 'special': True}],
        'normalizer': {'type': 'Lowercase'},
        'pre_tokenizer': {'type': 'Whitespace'},
        'post_processor': None,
        'decoder': None,
        'model': {'type': 'WordLevel', 'vocab': vocab, 'unk_token': '[UNK]'},
    }


def write(out_dir, name, model, labels):
    folder = os.path.join(out_dir, name)
    os.makedirs(os.path.join(folder, 'onnx'), exist_ok=True)
    onnx.save(model, os.path.join(folder, 'onnx', 'model.onnx'))
    config = {'model_type': 'bert', 'architectures': [ARCHITECTURES[name]], 'hidden_size': DIM, 'vocab_size': V}
    if labels:
        config['id2label'] = {str(i): label for i, label in enumerate(labels)}
        config['label2id'] = {label: i for i, label in enumerate(labels)}
    with open(os.path.join(folder, 'config.json'), 'w') as f:
        json.dump(config, f)
    with open(os.path.join(folder, 'tokenizer.json'), 'w') as f:
        json.dump(tokenizer_json(), f)
    with open(os.path.join(folder, 'tokenizer_config.json'), 'w') as f:
        json.dump({'tokenizer_class': 'PreTrainedTokenizer', 'model_max_length': 64, 'unk_token': '[UNK]',
                   'do_lower_case': True}, f)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else 'ui/public/models'
    # Embeddings stay per token: the pipeline pools and normalises them itself.
    write(out_dir, 'embeddings', lookup_model('embeddings', embedding_table(), None, [1, 'n', DIM]), [])
    write(out_dir, 'sentiment', lookup_model('sentiment', sentiment_table(), 'ReduceSum', [1, 2]), ['NEGATIVE', 'POSITIVE'])
    write(out_dir, 'ner', lookup_model('ner', ner_table(), None, [1, 'n', len(NER_LABELS)]), NER_LABELS)
    print(f'[models] starter models written to {out_dir}')


if __name__ == '__main__':
    main()
